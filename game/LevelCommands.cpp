/*
 * Handles the LUP and PLAYER-LEVELS commands and the Stats window. Each handler parses its
 * arguments with LevelRules and changes SessionState first. It then returns if no game screen is
 * loaded, so the counters and experience stay right without one. openStats fills the modal
 * frmDistributeStats from the screen's stat labels. Each raised signal reaches spend, which takes
 * one point, updates the game screen's and the lobby's labels and sends that row's command.
 */
#include "LevelCommands.h"

#include "ChatLinePart.h"
#include "CommandSender.h"
#include "GenericCommands.h"
#include "LevelRules.h"
#include "SessionState.h"
#include "VitalsPanel.h"
#include "frmClientMain.h"
#include "frmDistributeStats.h"
#include "frmGame.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace gloomveil {

namespace {

constexpr std::uint32_t Yellow = 65535; // 0x00BBGGRR

// Looks through the vitals panel's six stat labels for the given object name; it returns null when
// none matches, and every caller then skips that label.
QLabel* screenStatLabel(frmGame& screen, const char* name) {
    for (int k = 0; k < 6; ++k) {
        QLabel* label = screen.vitals().statLabel(k);
        if (label->objectName() == QLatin1String(name))
            return label;
    }
    return nullptr;
}

} // namespace

LevelCommands::LevelCommands(Needs needs)
    : m_needs(std::move(needs)) {}

void LevelCommands::onLevelUp(const QString& text) {
    const std::optional<LevelUp> up = parseLevelUp(commandArguments(text));
    if (!up)
        return;
    SessionState& state = m_needs.state;
    // Both counts stop at their type's maximum, so repeated LUP never wraps them negative.
    if (state.StatPoints < std::numeric_limits<std::int16_t>::max())
        ++state.StatPoints;
    if (state.LevelCounter < std::numeric_limits<std::int32_t>::max())
        ++state.LevelCounter;
    if (m_needs.playSound)
        m_needs.playSound(QStringLiteral("LEVELUP.WAV"));
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    screen->cmdStats()->setEnabled(true);
    screen->DisplayScrollMessage(QStringLiteral("Well done.  You have now leveled up."), Yellow);
    // The level shown follows the server's: one more than it showed.
    bool shown = false;
    // The level label is read back and raised by one: "7" becomes "8", while text that is no
    // number is left as it stands.
    const int level = screen->MyLevel()->text().trimmed().toInt(&shown);
    if (shown && level < std::numeric_limits<int>::max())
        screen->MyLevel()->setText(QString::number(level + 1));
    VitalsPanel& vitals = screen->vitals();
    // The upper end is never below the lower: LUP 1~1000~900 gives the range 1000 to 1000, not an
    // inverted one.
    vitals.prgExperience()->setRange(up->levelStart, std::max(up->levelStart, up->nextLevel));
    vitals.showExperience(state.ExperiencePoints);
}

void LevelCommands::onPlayerLevels(const QString& text) {
    const std::optional<PlayerLevels> levels = parsePlayerLevels(commandArguments(text));
    if (!levels)
        return;
    m_needs.state.ExperiencePoints = levels->experience;
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    screen->MyLevel()->setText(levels->level);
    screen->vitals().showLevels(*levels);
    // Selecting the option reports the mode, as the player's choice does.
    QRadioButton* mode = levels->attackMode ? screen->chatLine().optAttck()
                                            : screen->chatLine().optPeace();
    mode->setChecked(true);
}

void LevelCommands::openStats() {
    frmGame* screen = m_needs.screen.get();
    if (!screen)
        return;
    // Values follow StatRows' order; a row whose label is not found stays an empty string.
    std::array<QString, 6> values;
    for (size_t row = 0; row < StatRows.size(); ++row)
        if (QLabel* label = screenStatLabel(*screen, StatRows.at(row).screenLabel))
            values.at(row) = label->text();
    // QPointer turns null if the window is destroyed while exec runs its loop, and deleting null
    // does nothing.
    QPointer<frmDistributeStats> window =
        new frmDistributeStats(values, m_needs.state.StatPoints, screen);
    QObject::connect(window, &frmDistributeStats::raised, window,
                     [this](int row, const QString& value) { spend(row, value); });
    window->exec();
    delete window.data();
    // The screen is looked up again, since the modal loop may have unloaded it.
    if ((screen = m_needs.screen.get()))
        screen->ResetFocus();
}

void LevelCommands::spend(int row, const QString& value) {
    SessionState& state = m_needs.state;
    const StatRow& stat = StatRows.at(static_cast<size_t>(row));
    // StatPoints never goes below zero; the Stats button is disabled once it reaches zero.
    if (state.StatPoints > 0)
        --state.StatPoints;
    const QString name = QString::fromLatin1(stat.screenLabel);
    if (frmGame* screen = m_needs.screen.get()) {
        if (state.StatPoints == 0)
            screen->cmdStats()->setEnabled(false);
        if (QLabel* label = screenStatLabel(*screen, stat.screenLabel))
            label->setText(value);
    }
    // The lobby's panel shows the same statistic under the same name, and it is updated whether or
    // not a game screen is loaded.
    if (QLabel* label = m_needs.lobby.panelLabel(name))
        label->setText(value);
    m_needs.sender.SendCommand(QString::fromLatin1(stat.command));
}

} // namespace gloomveil
