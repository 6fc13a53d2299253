#include "ScreenCommands.h"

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
    // The log only repeats what the game already did: without the screen the
    // line is dropped.
    if (frmGame* screen = m_parts.screen.get())
        screen->DisplayScrollMessage(commandArguments(text), pellorin::DefaultMessageColour);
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
