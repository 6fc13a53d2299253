#pragma once

#include "GameScreen.h"

#include <QString>

#include <functional>

namespace gloomveil {

class CommandSender;
class Dispatcher;
class InformationList;
class UserDialogs;
struct SessionState;

/// The closing text that makes MSGBOX quit the program.
inline constexpr const char* SessionClearedText =
    "Your session has been cleared.  Gloomveil will now close.";

/// The commands that belong to no subsystem: TIME, MSGBOX, MAINMSG,
/// TABLEINFO.
class GenericCommands {
public:
    GenericCommands(SessionState& state, CommandSender& sender, UserDialogs& dialogs,
                    InformationList& infoList, const GameScreenLink& gameScreen);

    void registerHandlers(Dispatcher& dispatcher);

    /// What quitting "as the Quit button does" runs; the main window provides it.
    void setQuitAction(std::function<void()> quit) { m_quit = std::move(quit); }

    void onTime(const QString& text);
    void onMsgBox(const QString& text);
    void onMainMsg(const QString& text);
    void onTableInfo(const QString& text);

private:
    SessionState& m_state;
    CommandSender& m_sender;
    UserDialogs& m_dialogs;
    InformationList& m_infoList;
    const GameScreenLink& m_gameScreen;
    std::function<void()> m_quit;
};

/// The arguments of a command text: everything after its first ":".
QString commandArguments(const QString& text);

} // namespace gloomveil
