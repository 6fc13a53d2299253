/*
 * Handles the server's report that an account was made: it takes the name after the first colon,
 * closes the sign-up connection and tells the player to log in.
 */
#include "NewUserCommands.h"

#include "EventPump.h"
#include "InformationList.h"
#include "SessionState.h"
#include "frmClientMain.h"

#include <QPushButton>

namespace gloomveil {

QString newUserAddedName(const QString& text) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    // Everything after the first colon is kept, so "a:b:c" gives "b:c"; with no colon the name is
    // empty.
    return colon < 0 ? QString() : text.mid(colon + 1);
}

void NewUserCommands::onNewUserAdded(const QString& text) {
    const QString name = newUserAddedName(text);
    pumpEvents();
    // The coming disconnect must neither wait for a login nor fold away a
    // player panel that never opened.
    m_parts.state.LoginFailed = true;
    m_parts.state.AbortPanelReveal = true;
    // The disconnect callback may be empty, and then only the flags, the messages and the disabled
    // buttons take effect.
    if (m_parts.disconnect)
        m_parts.disconnect();
    m_parts.infoList.addLine(QStringLiteral("An account for ") + name +
                                 QStringLiteral(" has been created successfully."),
                             false);
    m_parts.infoList.addLine(QStringLiteral("Press Connect to Login."), true);
    m_parts.lobby.cmdStartGame()->setEnabled(false);
    m_parts.lobby.cmdPlayerDetails()->setEnabled(false);
}

} // namespace gloomveil
