/*
 * Helpers for the core fixture: connecting to a new scripted peer, emptying the ring in order,
 * recording the texts passed to chosen keywords, and running dispatcher ticks until a condition
 * holds.
 */
#include "CoreFixture.h"

#include "EventPump.h"

namespace gloomveil::test {

bool CoreFixture::connectToPeer() {
    // Each call replaces any earlier peer with a new one on its own port.
    peer = std::make_unique<ScriptedPeer>();
    core.connection().connectToServer({QStringLiteral("127.0.0.1"), peer->port()});
    return waitUntil([this] { return core.connection().isConnected() && peer->hasClient(); }, 5000);
}

QStringList CoreFixture::drainRing() {
    QStringList texts;
    while (!core.ring().isEmpty())
        texts.append(core.ring().take());
    return texts;
}

void CoreFixture::recordKeywords(const QStringList& keywords) {
    for (const QString& keyword : keywords)
        core.dispatcher().registerHandler(keyword,
                                          [this](const QString& text) { handled.append(text); });
}

bool CoreFixture::tickUntil(const std::function<bool()>& pred, int timeoutMs) {
    // An interval of 0 ticks as often as the event loop allows. The timer is stopped afterwards,
    // so no ticks run into the test's later steps.
    core.dispatcher().setTickInterval(0);
    core.dispatcher().start();
    const bool done = waitUntil(pred, timeoutMs);
    core.dispatcher().timer().stop();
    return done;
}

} // namespace gloomveil::test
