/*
 * Applies PLAYERDETAILS to the lobby panel's labels and the session state, and hands THISIS to the
 * accounts port's information window. Each handler parses the whole argument text before changing
 * anything, so a malformed command raises from the parser and leaves labels and state as they
 * were. Labels are looked up by object name on the main window, and a name with no label is
 * skipped.
 */
#include "PlayerDetailsCommands.h"

#include "Conversions.h"
#include "GenericCommands.h"
#include "PlayerDetails.h"
#include "PortraitPanel.h"
#include "SessionState.h"
#include "UserDialogs.h"
#include "frmClientMain.h"

#include <QLabel>

namespace gloomveil {

void PlayerDetailsCommands::showClassAndRace(const QString& className, const QString& race) {
    setLabel("lblClassDesc", className);
    setLabel("lblRaceDesc", race);
}

void PlayerDetailsCommands::setLabel(const char* name, const QString& caption) {
    if (QLabel* label = m_parts.main.panelLabel(QString::fromLatin1(name)))
        label->setText(caption);
}

void PlayerDetailsCommands::onPlayerDetails(const QString& text) {
    const PlayerDetails d = parsePlayerDetails(commandArguments(text));
    // CurrentUserName holds the username as typed at Connect; details for any other name, compared
    // without case, are refused with a message and change nothing.
    if (d.name.compare(m_parts.state.CurrentUserName, Qt::CaseInsensitive) != 0) {
        m_parts.dialogs.messageBox(QStringLiteral("ERROR:  PLAYER DETAILS UNFINISHED"));
        return;
    }
    setLabel("lblClassDesc", d.className);
    setLabel("lblRaceDesc", d.race);
    setLabel("lblGoldDesc", QString::number(d.gold));
    setLabel("lblNoOfTimesPLayed", QString::number(d.timesPlayed));
    setLabel("lblTotalTime", QString::number(d.totalMinutes));
    setLabel("lblKillsDesc", QString::number(d.kills));
    setLabel("lblRespawnsDesc", QString::number(d.respawns));
    setLabel("lblHealthDesc", QString::number(d.health));
    setLabel("lblLevelDesc", d.levelLetter);
    setLabel("lblPlayerMode", d.playerMode);
    const PersonalDetails& p = d.personal;
    // Kept in the state for the sign-up window to edit; no panel label shows these fields.
    m_parts.state.MyPersonalDetails = {p.forename, p.surname,  p.address1,  p.address2,
                                       p.address3, p.address4, p.postCode,  p.email,
                                       p.birthday, p.country,  p.newsletter};
    m_parts.state.PlayerPictureNumber = d.pictureNumber;
    // The login showed the portrait before the details came; show the
    // player's own now, at every login.
    m_parts.main.pctPlayerImage()->showPortrait(d.pictureNumber);
    const char* const stats[6] = {"lblStatStrength", "lblStatDexterity", "lblStatConstitution",
                                  "lblStatCharm",    "lblStatWisdom",    "lblStatIntelligence"};
    // The parser always supplies six statistics, so at(i) stays in range.
    for (int i = 0; i < 6; ++i)
        setLabel(stats[i], d.statistics.at(i));
    m_parts.state.ExperiencePoints = d.experience;
}

void PlayerDetailsCommands::onDetailsFailed(const QString& text) {
    // The whole received text, trimmed, follows the "\r" line break.
    m_parts.dialogs.showMessage(QStringLiteral("Failed to retrieve Player info\rFor: ") +
                                TrimOrEmpty(text));
}

void PlayerDetailsCommands::onThisIs(const QString& text) {
    const PersonInfo person = parsePersonInfo(commandArguments(text));
    // With no accounts port the parsed person is dropped, but a bad argument text has already
    // raised.
    if (m_parts.ports.accounts)
        m_parts.ports.accounts->showPersonInfo(person);
}

} // namespace gloomveil
