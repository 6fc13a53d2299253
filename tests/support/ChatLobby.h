// A client logged in to a scripted server on loopback, with its chat window
// open in the lobby: the fixture of the chat and contacts tests.
#pragma once

#include "DialogAnswerer.h"
#include "LobbyFixture.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace gloomveil {
class ContactsController;
class SocialState;
class frmChat;
} // namespace gloomveil

namespace gloomveil::test {

struct ChatLobby : LobbyFixture {
    /// Logs in as user with the players list given; the chat window shows
    /// the lobby session.
    explicit ChatLobby(const QByteArray& user = "bob",
                       const QByteArray& players = "3!1!ALICE~7!1!BOB~9!2!CARL~",
                       Options options = {});

    frmChat& chat();
    SocialState& social();
    ContactsController& contacts();

    /// Sends command frames, then waits until a marker sent behind them has
    /// been handled, so every one of them has been dispatched.
    bool serve(const QList<QByteArray>& commands);
    /// serve dispatches each command as soon as it has arrived instead of at
    /// the dispatcher's next tick.
    bool dispatchAtOnce = false;
    bool serve(const QByteArray& command) { return serve(QList<QByteArray>{command}); }

    /// Types a line into input box i and presses Enter.
    void enter(int i, const QString& text);
    /// What the client has sent since the last call.
    QByteArray sent();
    /// True when the client has sent exactly text since the last look: a
    /// marker written behind it shows that nothing else is on its way.
    bool sentExactly(const QByteArray& text);

    QStringList chatWithItems();
    QString transcript(int i);

    DialogAnswerer answerer;
    bool loggedIn = false;

private:
    bool logIn(const QString& user);

    int m_served = 0;
    int m_synced = 0;
    qsizetype m_seen = 0;
};

} // namespace gloomveil::test
