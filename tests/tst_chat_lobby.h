// A client logged in to a scripted server on loopback, with its chat window
// open in the lobby: the fixture of the chat and contacts tests.
#pragma once

#include "ClientContext.h"
#include "DialogAnswerer.h"
#include "EventPump.h"
#include "RecordingShell.h"
#include "ScriptedPeer.h"
#include "SignedPictures.h"
#include "SocialCommands.h"
#include "TempHome.h"
#include "frmChat.h"
#include "frmClientMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace gloomveil::test {

struct ChatLobby {
    /// Logs in as user with the players list given; the chat window shows
    /// the lobby session.
    explicit ChatLobby(const QByteArray& user = "bob",
                       const QByteArray& players = "3!1!ALICE~7!1!BOB~9!2!CARL~") {
        home.write("ip.txt", peer.addressLine().toLatin1());
        home.write("settings.ini", "[Session]\nConnectAttemptMs=300\nVersionReplyMs=400\n"
                                   "[Display]\nReduceMotion=true\n");
        addSignedStartupPictures(home);
        peer.respond("HI:~V000100090000#", "NOUPDATENOW");
        const QByteArray upper = user.trimmed().toUpper();
        peer.respond("LOGIN:" + upper + "~PW~NoClear~V000100090000#",
                     ScriptedPeer::plainFrame("Connection Accepted:" + players));
        context =
            std::make_unique<ClientContext>(QStringList{"gloomveil", "NORES"}, home.home(), &shell);
        context->core().dispatcher().setTickInterval(2);
        loggedIn = context->start() && login(QString::fromLatin1(user));
        answerer.clearTexts();
    }

    frmChat& chat() { return context->chatWindow(); }
    SocialState& social() { return context->social(); }
    ContactsController& contacts() { return context->socialCommands().contacts(); }
    QStringList infoLines() const { return context->core().infoList().lines(); }

    /// Sends command frames, then waits until a marker sent behind them has
    /// been handled, so every one of them has been dispatched.
    bool serve(const QList<QByteArray>& commands) {
        const QByteArray marker = "MAINMSG:served " + QByteArray::number(++m_served);
        QByteArray bytes;
        for (const QByteArray& command : commands)
            bytes += ScriptedPeer::plainFrame(command);
        peer.send(bytes + ScriptedPeer::plainFrame(marker));
        const QString expected = QString::fromLatin1(marker.mid(8));
        return waitUntil([&] { return context->core().infoList().lines().contains(expected); },
                         10000);
    }
    bool serve(const QByteArray& command) { return serve(QList<QByteArray>{command}); }

    /// Types a line into input box i and presses Enter.
    void enter(int i, const QString& text) {
        QLineEdit* box = chat().txtChatMessage(i);
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    /// What the client has sent since the last call.
    QByteArray sent() {
        const QByteArray bytes = peer.received().mid(m_seen);
        m_seen = peer.received().size();
        return bytes;
    }
    /// True when the client has sent exactly text since the last look: a
    /// marker written behind it shows that nothing else is on its way.
    bool sentExactly(const QByteArray& text) {
        const QByteArray marker = "SYNC" + QByteArray::number(++m_synced) + "#";
        context->core().sender().writeDirect(QString::fromLatin1(marker));
        peer.waitForReceived(marker);
        const QByteArray bytes = sent();
        if (bytes != text + marker)
            qWarning("sent: %s", bytes.constData());
        return bytes == text + marker;
    }

    QStringList chatWithItems() {
        QStringList items;
        for (int i = 0; i < chat().cboChatWith()->count(); ++i)
            items.append(chat().cboChatWith()->itemText(i));
        return items;
    }
    QString transcript(int i) { return chat().txtChatText(i)->toPlainText(); }

    ScriptedPeer peer;
    TempHome home;
    RecordingShell shell;
    DialogAnswerer answerer;
    std::unique_ptr<ClientContext> context;
    bool loggedIn = false;

private:
    bool login(const QString& user) {
        frmClientMain& main = context->mainWindow();
        QTest::keyClicks(main.txtUsername(), user);
        main.txtPassword()->setText("pw");
        QTest::mouseClick(main.cmdConnect(), Qt::LeftButton);
        if (!context->core().state().LoginAccepted || !chat().isVisible())
            return false;
        m_seen = peer.received().size();
        return true;
    }

    int m_served = 0;
    int m_synced = 0;
    qsizetype m_seen = 0;
};

} // namespace gloomveil::test
