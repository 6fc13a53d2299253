#pragma once

#include "ClientCore.h"
#include "RecordingDialogs.h"
#include "RecordingShell.h"
#include "ScriptedPeer.h"
#include "TempHome.h"

#include <QStringList>

#include <memory>

namespace gloomveil::test {

/// A fresh client core in a temporary home, with recording dialogs and
/// shell, optionally connected to a scripted peer on loopback.
struct CoreFixture {
    TempHome home;
    RecordingDialogs dialogs;
    RecordingShell shell;
    ClientCore core{home.home(), dialogs, shell};
    std::unique_ptr<ScriptedPeer> peer;

    /// Starts a peer and connects the core's connection to it.
    bool connectToPeer();

    /// Feeds one arrival straight into the receive path.
    void arrive(const QByteArray& bytes) { core.receivePath().dataArrival(bytes, bytes.size()); }

    /// Everything waiting in the ring, taken out in order.
    QStringList drainRing();

    /// Registers a handler for each keyword that records the texts it gets.
    void recordKeywords(const QStringList& keywords);
    QStringList handled;

    /// Runs dispatcher ticks (events running) until pred() or timeout.
    bool tickUntil(const std::function<bool()>& pred, int timeoutMs = 20000);
};

} // namespace gloomveil::test
