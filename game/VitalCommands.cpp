/*
 * Handles server commands that change the player's vitals and shows each change in the scroll
 * area. Health, mana, nutrition and the experience bar share receive: it takes the command's
 * argument, converts it with wholeAmount and passes it to the vitals panel through the given
 * function. Experience points instead keep a running total in the session state, range-checked
 * before it is stored. Kill statistics go straight to the panel. reportMana is the one outbound
 * path and sends the mana value as a command.
 */
#include "VitalCommands.h"

#include "CommandSender.h"
#include "Conversions.h"
#include "GenericCommands.h"
#include "RaisedError.h"
#include "ScreenColours.h"
#include "SessionState.h"
#include "VitalRules.h"
#include "VitalsPanel.h"
#include "frmGame.h"

#include <limits>

namespace gloomveil {

namespace {

// For example, amount "25" and what "Mana" give "You receive 25 Mana points."
QString receivedText(const QString& amount, const char* what) {
    return QStringLiteral("You receive ") + amount + QLatin1Char(' ') + QString::fromLatin1(what) +
           QStringLiteral(" points.");
}

} // namespace

VitalCommands::VitalCommands(SessionState& state, CommandSender& sender, const LoadedScreen& screen)
    : m_state(state)
    , m_sender(sender)
    , m_screen(screen) {}

void VitalCommands::receive(const QString& text, const char* what,
                            int (*add)(frmGame&, std::int64_t)) {
    const QString amount = commandArguments(text);
    const std::int32_t whole = wholeAmount(amount);
    frmGame* screen = m_screen.get();
    // Without a loaded screen the amount is parsed but nothing is added or shown.
    if (!screen)
        return;
    // The value the add function returns is ignored.
    add(*screen, whole);
    // The message repeats the text the server sent, trimmed, rather than the converted number.
    screen->DisplayScrollMessage(receivedText(TrimOrEmpty(amount), what),
                                 screen_colour::VitalMessage);
}

void VitalCommands::onHealth(const QString& text) {
    // Captureless lambdas convert to the plain function pointer that receive takes.
    receive(text, "Health",
            [](frmGame& screen, std::int64_t n) { return screen.vitals().addHealth(n); });
}

void VitalCommands::onMana(const QString& text) {
    receive(text, "Mana",
            [](frmGame& screen, std::int64_t n) { return screen.vitals().addMana(n); });
}

void VitalCommands::onHunger(const QString& text) {
    receive(text, "Nutrition",
            [](frmGame& screen, std::int64_t n) { return screen.vitals().addHunger(n); });
}

void VitalCommands::onEPoints(const QString& text) {
    receive(text, "Experience",
            [](frmGame& screen, std::int64_t n) { return screen.vitals().addExperienceBar(n); });
}

void VitalCommands::onExp(const QString& text) {
    const std::int32_t n = wholeAmount(commandArguments(text));
    // Widening to 64 bits keeps the sum exact for the check. For example, 2147483600 + 100 =
    // 2147483700 exceeds the int32 maximum, so the code throws and the total stays unchanged.
    const std::int64_t total = std::int64_t{m_state.ExperiencePoints} + n;
    if (total > std::numeric_limits<std::int32_t>::max() ||
        total < std::numeric_limits<std::int32_t>::min())
        throw overflowError(QStringLiteral("EXP"));
    // The total is stored even when no screen is loaded to show it.
    m_state.ExperiencePoints = static_cast<std::int32_t>(total);
    frmGame* screen = m_screen.get();
    if (!screen)
        return;
    screen->vitals().showExperience(m_state.ExperiencePoints);
    // Unlike receive, this message shows the converted amount.
    screen->DisplayScrollMessage(QStringLiteral("You receive ") + QString::number(n) +
                                     QStringLiteral(" experience points."),
                                 screen_colour::VitalMessage);
}

void VitalCommands::onKillStats(const QString& text) {
    const KillStats stats = parseKillStats(commandArguments(text));
    if (frmGame* screen = m_screen.get())
        screen->vitals().setKillStats(stats.kills, stats.respawns);
}

void VitalCommands::onItemInfo(const QString&) {
    // The server sends it; nothing on this screen shows it.
}

void VitalCommands::reportMana(int value) {
    // The value is sent as a decimal after the MANAUPDATE: prefix.
    m_sender.SendCommand(QStringLiteral("MANAUPDATE:") + QString::number(value));
}

} // namespace gloomveil
