/*
 * Builds a chat fixture that is logged in over a scripted peer. The constructor scripts the peer's
 * reply to the login text, then starts the client, logs in and records the result in loggedIn.
 * serve and sentExactly each put a numbered marker behind the real traffic and wait for it. Seeing
 * the marker shows that everything before it has been handled or sent. m_seen marks how much of
 * what the peer received has already been reported; logIn and sent move it forward.
 */
#include "ChatLobby.h"

#include "ClientContext.h"
#include "Dispatcher.h"
#include "EventPump.h"
#include "LoginTexts.h"
#include "SocialModule.h"
#include "frmChat.h"
#include "frmClientMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>

namespace gloomveil::test {

ChatLobby::ChatLobby(const QByteArray& user, const QByteArray& players, Options options)
    : LobbyFixture(std::move(options)) {
    // The peer answers only this exact login text, with an acceptance frame that carries the
    // players list, such as "3!1!ALICE~7!1!BOB~9!2!CARL~".
    peer.respond(loginText(QString::fromLatin1(user), QStringLiteral("pw"), false).toLatin1(),
                 ScriptedPeer::plainFrame("Connection Accepted:" + players));
    context->core().dispatcher().setTickInterval(2);
    loggedIn = start(answerer) && logIn(QString::fromLatin1(user));
    // Dialog texts from start-up and login are dropped, so a test counts only the dialogs it
    // causes.
    answerer.clearTexts();
}

frmChat& ChatLobby::chat() {
    return context->social().chatWindow();
}

SocialState& ChatLobby::social() {
    return context->social().state();
}

ContactsController& ChatLobby::contacts() {
    return context->social().contacts();
}

bool ChatLobby::serve(const QList<QByteArray>& commands) {
    // The first call makes "MAINMSG:served 1", the next "MAINMSG:served 2", so a marker left over
    // from an earlier call never matches.
    const QByteArray marker = "MAINMSG:served " + QByteArray::number(++m_served);
    QByteArray bytes;
    for (const QByteArray& command : commands)
        bytes += ScriptedPeer::plainFrame(command);
    peer.send(bytes + ScriptedPeer::plainFrame(marker));
    // mid(8) drops the 8-character "MAINMSG:" prefix, leaving "served 1": the line the information
    // list is expected to show once the marker is handled.
    const QString expected = QString::fromLatin1(marker.mid(8));
    return waitUntil(
        [&] {
            // With dispatchAtOnce set, each poll dispatches whatever has arrived instead of
            // waiting for the dispatcher's own tick.
            if (dispatchAtOnce)
                context->core().dispatcher().dispatchPending();
            return context->core().infoList().lines().contains(expected);
        },
        10000);
}

void ChatLobby::enter(int i, const QString& text) {
    QLineEdit* box = chat().txtChatMessage(i);
    box->setText(text);
    QTest::keyClick(box, Qt::Key_Return);
}

QByteArray ChatLobby::sent() {
    // Only bytes past m_seen are returned, and m_seen then moves to the end, so a second call made
    // straight after returns empty.
    const QByteArray bytes = peer.received().mid(m_seen);
    m_seen = peer.received().size();
    return bytes;
}

bool ChatLobby::sentExactly(const QByteArray& text) {
    // The marker reads "SYNC1#", then "SYNC2#", and so on; it is written straight to the peer and
    // waited for, so the check below sees everything sent ahead of it.
    const QByteArray marker = "SYNC" + QByteArray::number(++m_synced) + "#";
    context->core().sender().writeDirect(QString::fromLatin1(marker));
    peer.waitForReceived(marker);
    const QByteArray bytes = sent();
    // Any extra bytes before the marker make the check fail; they are logged so the failure shows
    // what was really sent.
    if (bytes != text + marker)
        qWarning("sent: %s", bytes.constData());
    return bytes == text + marker;
}

QStringList ChatLobby::chatWithItems() {
    QStringList items;
    for (int i = 0; i < chat().cboChatWith()->count(); ++i)
        items.append(chat().cboChatWith()->itemText(i));
    return items;
}

QString ChatLobby::transcript(int i) {
    return chat().txtChatText(i)->toPlainText();
}

bool ChatLobby::logIn(const QString& user) {
    login(user, QStringLiteral("pw"));
    // Login counts as done only when the core accepted it and the chat window is showing.
    if (!context->core().state().LoginAccepted || !chat().isVisible())
        return false;
    // Bytes sent during login are skipped, so the first sent() reports only what the test caused.
    m_seen = peer.received().size();
    return true;
}

} // namespace gloomveil::test
