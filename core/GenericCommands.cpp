/*
 * Handles the commands that belong to no subsystem: registerHandlers maps each keyword to a
 * member, which then gets the whole command text. Replies go out through the command sender, and
 * messages go to dialogs or the information list. The game screen link decides where a message box
 * sits.
 */
#include "GenericCommands.h"

#include "CommandSender.h"
#include "Dispatcher.h"
#include "GameScreen.h"
#include "InformationList.h"
#include "SessionState.h"
#include "UserDialogs.h"
#include "WireText.h"

namespace gloomveil {

// Splits at the first colon only: "MSGBOX:a:b" gives "a:b", and a text without a colon gives an
// empty string.
QString commandArguments(const QString& text) {
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : text.mid(colon + 1);
}

GenericCommands::GenericCommands(SessionState& state, CommandSender& sender, UserDialogs& dialogs,
                                 InformationList& infoList, const GameScreenLink& gameScreen)
    : m_state(state)
    , m_sender(sender)
    , m_dialogs(dialogs)
    , m_infoList(infoList)
    , m_gameScreen(gameScreen) {}

void GenericCommands::registerHandlers(Dispatcher& dispatcher) {
    dispatcher.registerCommands({
        {"TIME", handlerOf(*this, &GenericCommands::onTime)},
        {"MSGBOX", handlerOf(*this, &GenericCommands::onMsgBox)},
        {"MAINMSG", handlerOf(*this, &GenericCommands::onMainMsg)},
        {"TABLEINFO", handlerOf(*this, &GenericCommands::onTableInfo)},
    });
}

// Any argument after the keyword is ignored.
void GenericCommands::onTime(const QString&) {
    m_sender.SendCommand(QStringLiteral("#Started map:"));
    m_state.GameClockOffsetMinutes = 0;
}

void GenericCommands::onMsgBox(const QString& text) {
    const QString message = commandArguments(text);
    // Over the game screen the dialog takes its default place; over the
    // lobby it sits 1000 twips in from the main window's corner.
    if (m_gameScreen.get())
        m_dialogs.showMessage(message);
    else
        m_dialogs.showMessage(message, false, 1000, 1000);
    // Quits only on an exact, case-sensitive match, after the dialog call; with no quit action
    // set, the message is only shown.
    if (message == latin(SessionClearedText) && m_quit)
        m_quit();
}

void GenericCommands::onMainMsg(const QString& text) {
    m_infoList.addLine(commandArguments(text), false);
}

void GenericCommands::onTableInfo(const QString& text) {
    // Compared in upper case, so "failed" also shows the dialog; any other argument is ignored.
    if (commandArguments(text).toUpper() == QLatin1String("FAILED"))
        m_dialogs.messageBox(QStringLiteral("Failed to retrieve table data"));
}

} // namespace gloomveil
