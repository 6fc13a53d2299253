// The login replies and the commands that end a session, as the dispatcher
// hands them to the session flow.
#include "SessionFlow.h"

#include "ClientCore.h"
#include "ConnectedPlayers.h"
#include "Conversions.h"
#include "DisplayMode.h"
#include "GenericCommands.h"
#include "LoginTexts.h"
#include "PortraitPanel.h"
#include "ProgramShell.h"
#include "ReceivePath.h"
#include "StatusLamp.h"
#include "UserDialogs.h"
#include "frmClientMain.h"

#include <QLineEdit>
#include <QPushButton>

namespace gloomveil {

void SessionFlow::onConnectionAccepted(const QString& text) {
    ClientCore& core = m_parts.core;
    SessionState& state = core.state();
    // The players list is filled twice: first from an empty text, before the status lines, and
    // then from the reply's arguments. The lines the second call returns are appended to the info
    // list.
    m_parts.players.fillFromList(QString());
    info(QStringLiteral("Login Request Accepted...."), true);
    info(QStringLiteral("Connection Established."), true);
    m_parts.core.infoList().addLines(m_parts.players.fillFromList(commandArguments(text)));
    state.SessionConnected = true;
    state.LoginAccepted = true;
    m_parts.main.LED1()->setFirstSwitch(false);
    m_parts.main.pctPlayerImage()->showPortrait(state.PlayerPictureNumber);
    // With no chat module plugged, an accepted login opens no lobby chat.
    if (m_parts.ports.chat)
        m_parts.ports.chat->chatWithLobby();
}

void SessionFlow::onInvalidUserName(const QString&) {
    SessionState& state = m_parts.core.state();
    info(QStringLiteral("Invalid User Name!"), true);
    playSound(QStringLiteral("AccessDenied.wav"));
    m_parts.core.dialogs().showMessage(
        QStringLiteral("Invalid User, please click button to register."));
    // Both failure flags are raised before Disconnect, the same order the password,
    // already-logged-on and server-update replies follow.
    state.LoginFailed = true;
    state.AbortPanelReveal = true;
    Disconnect();
}

void SessionFlow::onInvalidPassword(const QString&) {
    SessionState& state = m_parts.core.state();
    info(QStringLiteral("Invalid Password!"), true);
    playSound(QStringLiteral("AccessDenied.wav"));
    m_parts.core.dialogs().showMessage(
        QStringLiteral("The password is invalid.  Please Re-enter."));
    // Gaining the focus empties the field; do it even when the window is not
    // active and no focus event comes.
    m_parts.main.txtPassword()->setFocus();
    // Clearing explicitly covers the case where setFocus produces no focus event.
    m_parts.main.txtPassword()->clear();
    state.LoginFailed = true;
    state.AbortPanelReveal = true;
    Disconnect();
}

void SessionFlow::onAlreadyLoggedOn(const QString&) {
    ClientCore& core = m_parts.core;
    SessionState& state = core.state();
    frmClientMain& main = m_parts.main;
    info(QStringLiteral("Already Logged On!"), true);
    // Passing true makes showMessage ask a question, and its result is the player's yes or no.
    const bool yes = core.dialogs().showMessage(
        main.txtUsername()->text() +
            QStringLiteral(" is allready connected!\rDo you want to kill the current session and "
                           "proceed?"),
        true);
    // If the program ended while the question was open, nothing further is done.
    if (core.shell().hasEnded())
        return;
    // On yes with the socket gone, the handler reconnects from scratch. On yes with it open, it
    // resends the login with the third argument true and returns, unless the update account is in
    // use; that account gets a confirmation box and then falls through to the failure path.
    // Answering no goes straight to the failure path.
    if (yes) {
        if (!core.connection().isConnected()) {
            main.cmdConnect()->setEnabled(true);
            Connect();
            return;
        }
        core.sender().writeDirect(
            loginText(main.txtUsername()->text(), main.txtPassword()->text(), true));
        if (!isUpdateAccount())
            return;
        core.dialogs().messageBox(QStringLiteral("SERVER UPDATE MESSAGE SENT OK!"));
    }
    main.txtUsername()->setFocus();
    state.LoginFailed = true;
    state.AbortPanelReveal = true;
    Disconnect();
}

// No failure flags are set and Disconnect is not called; Connect is called again at once.
void SessionFlow::onUserNameInUse(const QString& text) {
    m_parts.core.dialogs().showMessage(
        QStringLiteral("That User Name Is In Use!  Please Try Another"));
    info(text, false);
    Connect();
}

void SessionFlow::onServerFull(const QString& text) {
    info(text, false);
    // The socket is closed directly here, not through Disconnect, and AbortPanelReveal is left
    // unset.
    m_parts.core.connection().close();
    // The login wait has no reply left to end it: end it here and let the
    // player try again later.
    m_parts.core.state().LoginFailed = true;
    // The status lamp gets code 255 and its first switch cleared. The Connect and New User buttons
    // are then re-enabled so the player can retry.
    m_parts.main.LED1()->setCode(255);
    m_parts.main.LED1()->setFirstSwitch(false);
    enableConnectAndNewUser();
}

// Being booted ends the program without Disconnect, restoring the display mode first.
void SessionFlow::onBooted(const QString&) {
    m_parts.core.dialogs().showMessage(QStringLiteral("You have been booted by Gloomveil Admin!"));
    m_parts.displayMode.RestoreDisplayMode();
    endProgram();
}

// Unlike booting, this reply disconnects before restoring the display mode and ending the program.
void SessionFlow::onShutdownNow(const QString&) {
    m_parts.core.dialogs().errorBox(
        QStringLiteral("The server is now shutting down for maintenance.  Gloomveil will now "
                       "close.  Please login again in a few miniutes."));
    m_parts.core.state().AbortPanelReveal = true;
    Disconnect();
    m_parts.displayMode.RestoreDisplayMode();
    endProgram();
}

// Logins are treated as failed and the session is disconnected, but the program keeps running.
void SessionFlow::onServerUpdate(const QString&) {
    SessionState& state = m_parts.core.state();
    m_parts.core.dialogs().errorBox(
        QStringLiteral("A server update is in progress, logins are currently disabled.  Please "
                       "try again in a few minutes."));
    state.LoginFailed = true;
    state.AbortPanelReveal = true;
    Disconnect();
}

// A warning only: no state changes and the session continues.
void SessionFlow::onShutdownWarning(const QString&) {
    m_parts.core.dialogs().errorBox(
        QStringLiteral("The server will be shutting down for maintenance in a few minutes.  "
                       "Please logout and close Gloomveil as soon as possible.\rThe server will "
                       "only be down for a few minutes please try again later."));
}

void SessionFlow::onUpdateNow(const QString&) {
    ClientCore& core = m_parts.core;
    core.dialogs().showMessage(
        QStringLiteral("There is a software update available.  You must update before you can "
                       "continue.\rWhen download starts click 'Open from current location'.\r"
                       "Gloomveil will now close."));
    // If the program ended while the message was showing, the update address is not opened and
    // endProgram is not reached.
    if (core.shell().hasEnded())
        return;
    core.shell().openWebAddress(QString::fromLatin1(DefaultUpdateAddress));
    m_parts.displayMode.RestoreDisplayMode();
    endProgram();
}

} // namespace gloomveil
