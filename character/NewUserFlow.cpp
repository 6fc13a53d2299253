/*
 * Manages the sign-up window's life over the lobby: loadWindow makes or reuses it, slideIn moves
 * it in from the lobby's right edge, and closeWindow slides it back out, deletes it and puts the
 * personal chat back. m_window is a QPointer, and it becomes null if the window is destroyed
 * during a slide, so the code checks it after each slide. The code also checks whether the shell
 * has ended before it goes on. PlayerDetailsMode in the session state is set before the window is
 * loaded.
 */
#include "NewUserFlow.h"

#include "CharacterPanel.h"
#include "ClickableLabel.h"
#include "ClientCore.h"
#include "EventPump.h"
#include "PortraitPanel.h"
#include "ProgramShell.h"
#include "Twips.h"
#include "WindowSlide.h"
#include "frmClientMain.h"

namespace gloomveil {

NewUserFlow::NewUserFlow(Parts parts, QObject* parent)
    : QObject(parent)
    , m_parts(std::move(parts)) {}

NewUserFlow::~NewUserFlow() {
    // If the window is already gone, the QPointer is null and this delete does nothing.
    delete m_window;
}

void NewUserFlow::playSound(const QString& name) {
    if (m_parts.window.playSound)
        m_parts.window.playSound(name);
}

frmNewUser* NewUserFlow::loadWindow(bool playerDetails) {
    // A window hidden by a failed sign-up keeps what the player typed and
    // comes back as it was; the details window is always filled afresh.
    if (m_window && !playerDetails && !m_window->isPlayerDetailsWindow())
        return m_window;
    // Any other loaded window is replaced, including a kept sign-up window when the details window
    // is wanted; each new window's closeRequested signal leads to closeWindow.
    delete m_window;
    m_window = new frmNewUser(m_parts.window, &m_parts.window.lobby);
    connect(m_window, &frmNewUser::closeRequested, this, &NewUserFlow::closeWindow);
    return m_window;
}

void NewUserFlow::openNewUser() {
    ClientCore& core = m_parts.window.core;
    if (m_parts.hideChat)
        m_parts.hideChat();
    core.state().PlayerDetailsMode = false;
    frmNewUser* window = loadWindow(false);
    // Once the shell has ended, the loaded window is left unshown.
    if (core.shell().hasEnded())
        return;
    window->character().imgDice()->show();
    playSound(QStringLiteral("PushAsideObject.wav"));
    slideIn();
}

void NewUserFlow::openPlayerDetails() {
    ClientCore& core = m_parts.window.core;
    SessionState& state = core.state();
    state.PlayerDetailsMode = true;
    if (m_parts.hideChat)
        m_parts.hideChat();
    frmNewUser* window = loadWindow(true);
    if (core.shell().hasEnded())
        return;
    // Only the new-user window offers the dice; in Player Details the statistics are shown but not
    // rolled.
    window->character().imgDice()->hide();
    window->fillPlayerDetails(state.MyPersonalDetails, state.CurrentUserName);
    playSound(QStringLiteral("PushAsideObject.wav"));
    slideIn();
    // The plain file, not the verified one: this button must never end the
    // program over a portrait.
    if (m_window && !core.shell().hasEnded())
        m_parts.window.lobby.pctPlayerImage()->showPortrait(state.PlayerPictureNumber);
}

void NewUserFlow::slideIn() {
    frmClientMain& lobby = m_parts.window.lobby;
    const QRect place = lobby.frameGeometry();
    frmNewUser* window = m_window;
    // The window takes the lobby's frame size and starts just past its right edge. It stays
    // disabled until the slide ends, and it arrives exactly over the lobby.
    window->setFixedSize(place.size());
    window->move(place.x() + place.width(), place.y());
    window->setEnabled(false);
    window->show();
    window->raise();
    slideWindowTo(window, place.x(), m_parts.window.motion);
    // If the window was destroyed during the slide, the local pointer would dangle, so it is
    // neither enabled nor focused.
    if (!m_window)
        return;
    window->setEnabled(true);
    window->activateWindow();
    window->applyOpeningFocus();
}

void NewUserFlow::closeWindow() {
    frmNewUser* window = m_window;
    if (!window)
        return;
    frmClientMain& lobby = m_parts.window.lobby;
    const QRect place = lobby.frameGeometry();
    window->setEnabled(false);
    playSound(QStringLiteral("PushAsideObject.wav"));
    slideWindowTo(window, place.x() + place.width(), m_parts.window.motion);
    // Only a window that survived the slide is hidden and scheduled for deletion; deleteLater
    // leaves it alive until the event loop reaches it.
    if (m_window) {
        m_window->hide();
        m_window->deleteLater();
        m_window = nullptr;
    }
    pumpEvents();
    if (m_parts.window.core.shell().hasEnded())
        return;
    const QRect lobbyTwips = rectInTwips(lobby.frameGeometry());
    if (m_parts.showPersonalChat)
        m_parts.showPersonalChat(lobbyTwips.x() + 150, lobbyTwips.y() + 3500);
}

} // namespace gloomveil
