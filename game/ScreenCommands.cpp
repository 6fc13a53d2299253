#include "ScreenCommands.h"

#include <utility>

#include "GameLists.h"
#include "GenericCommands.h"
#include "InformationList.h"
#include "TellarineInterface.h"
#include "VitalRules.h"
#include "WorldState.h"
#include "frmGame.h"

namespace gloomveil {

ScreenCommands::ScreenCommands(Parts parts)
    : m_parts(std::move(parts)) {}

void ScreenCommands::onMsg(const QString& text) {
    // A line for a screen that is not loaded yet waits for it, so the player
    // reads it on entering. A hidden screen would do the same, but would also
    // run its timers and take the chat's refusals away from the lobby.
    if (frmGame* screen = m_parts.screen.get()) {
        screen->DisplayScrollMessage(commandArguments(text), pellorin::DefaultMessageColour);
        return;
    }
    m_waitingLines.append(commandArguments(text));
    if (m_waitingLines.size() > MaxWaitingLines)
        m_waitingLines.removeFirst();
}

void ScreenCommands::showWaitingLines(frmGame& screen) {
    const QStringList lines = std::exchange(m_waitingLines, {});
    for (const QString& line : lines)
        screen.DisplayScrollMessage(line, pellorin::DefaultMessageColour);
}

void ScreenCommands::onModeChange(const QString& text) {
    const std::optional<ModeChange> change = parseModeChange(commandArguments(text));
    if (!change)
        return;
    updateMode(m_parts.world.Lists.RoomPeople, change->name, change->mode);
    if (frmGame* screen = m_parts.screen.get())
        screen->redrawPeople();
}

void ScreenCommands::onInUse(const QString& text) {
    m_parts.infoList.addLine(commandArguments(text), false);
    if (m_parts.disconnect)
        m_parts.disconnect();
}

} // namespace gloomveil
