/*
 * Builds the player's bars, gold, stat, counter and clock labels as children of the game window,
 * each placed in twips, and drives them with three timers. The add methods clamp an amount to a
 * bar's own range through addedWithinRange, while showLevels replaces values, ranges and captions
 * with the server's numbers. Mana ticks go through ManaRefill, and every second refill that
 * changes the bar emits manaReport. The clock timer redraws the caption and, when the hour's
 * picture changes, the picture.
 */
#include "VitalsPanel.h"

#include "GameClock.h"
#include "WidgetPlacement.h"

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>

namespace gloomveil {

namespace {

// The bars' column and the labels' column under the map (twips).
constexpr int Left = 240;
constexpr int Width = 2430;
// Bar tops step by BarPitch: the sixth bar sits at 4200 + 5 × 350 = 5950.
constexpr int BarsTop = 4200;
constexpr int BarPitch = 350;
constexpr int BarHeight = 270;
// Labels start below the last bar, whose bottom is 5950 + 270 = 6220.
constexpr int LabelsTop = 6350;
constexpr int RowPitch = 255;
constexpr int RowHeight = 240;

// A caption is plain text to the bar: "%" would be read as a placeholder.
QString literalFormat(QString caption) {
    // A caption "Mana (5%)" becomes "Mana (5%%)".
    return caption.replace(QLatin1Char('%'), QStringLiteral("%%"));
}

QProgressBar* makeBar(QWidget& window, const char* name, const QString& accessible,
                      const char* kind, int minimum, int maximum, int value) {
    auto* bar = new QProgressBar(&window);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setAccessibleName(accessible);
    bar->setProperty("bar", QString::fromLatin1(kind));
    bar->setTextVisible(true);
    bar->setAlignment(Qt::AlignCenter);
    // The range is set before the value: QProgressBar ignores a value outside its current range,
    // so health's 1000 would be lost against the default 0..100.
    bar->setRange(minimum, maximum);
    bar->setValue(value);
    return bar;
}

QLabel* makeValue(QWidget& window, const QString& name, const QString& accessible) {
    QLabel* label = makeLabel(name, QString(), &window);
    label->setAccessibleName(accessible);
    label->setProperty("role", QStringLiteral("value"));
    return label;
}

QLabel* makeCaption(QWidget& window, const QString& caption, int left, int top, int width) {
    QLabel* label = makeLabel(QString(), caption, &window);
    label->setProperty("role", QStringLiteral("caption"));
    placeTwips(label, left, top, width, RowHeight);
    return label;
}

int setWithinRange(QProgressBar* bar, std::int64_t amount) {
    const int value = addedWithinRange(bar->value(), amount, bar->minimum(), bar->maximum());
    bar->setValue(value);
    return value;
}

} // namespace

// Parenting to the window deletes the panel with it; the bars and labels are the window's
// children, not the panel's.
VitalsPanel::VitalsPanel(QWidget& window, Services services)
    : QObject(&window)
    , m_services(std::move(services)) {
    placeBars(window);
    placeLabels(window);

    m_manaTimer.setInterval(ManaRechargeMs);
    m_staminaTimer.setInterval(StaminaMs);
    m_clockTimer.setInterval(TimeframeMs);
    connect(&m_manaTimer, &QTimer::timeout, this, &VitalsPanel::refillMana);
    connect(&m_staminaTimer, &QTimer::timeout, this, &VitalsPanel::refillStamina);
    connect(&m_clockTimer, &QTimer::timeout, this, &VitalsPanel::drawClock);
    // Only the mana and clock timers start here; the stamina timer has its interval but stays
    // stopped.
    m_manaTimer.start();
    m_clockTimer.start();
}

void VitalsPanel::placeBars(QWidget& window) {
    // Health starts full at 1000, mana empty at 0.
    m_health = makeBar(window, "pBarHealth", QStringLiteral("Health"), "health", 0, 1000, 1000);
    m_health->setFormat(QStringLiteral("Health (%v)"));
    m_mana = makeBar(window, "prgMana", QStringLiteral("Mana"), "mana", 0, 1000, 0);
    setManaCaption();
    m_stamina = makeBar(window, "pbarStamina", QStringLiteral("Stamina"), "stamina", 0, 100, 100);
    m_stamina->setFormat(QStringLiteral("Stamina"));
    // A range of 0..1 until showLevels sets the top to the next level's value.
    m_experience =
        makeBar(window, "prgExperience", QStringLiteral("Experience"), "experience", 0, 1, 0);
    m_experience->setFormat(QStringLiteral("Experience (0) "));
    m_attack =
        makeBar(window, "prgAttackPower", QStringLiteral("Attack power"), "power", 0, 500, 0);
    m_attack->setFormat(QStringLiteral("Attack (%v)"));
    m_defence =
        makeBar(window, "prgDefencePower", QStringLiteral("Defence power"), "power", 0, 500, 0);
    m_defence->setFormat(QStringLiteral("Defence (%v)"));
    // Kept up to date for the levels the server sends, never shown.
    m_hunger = makeBar(window, "prgHunger", QStringLiteral("Nutrition"), "stamina", 0, 100, 0);
    m_hunger->hide();

    int top = BarsTop;
    // The six shown bars stack in this order, one BarPitch apart.
    for (QProgressBar* bar : {m_health, m_mana, m_stamina, m_experience, m_attack, m_defence}) {
        placeTwips(bar, Left, top, Width, BarHeight);
        top += BarPitch;
    }
    // The hidden hunger bar shares the health bar's place.
    placeTwips(m_hunger, Left, BarsTop, Width, BarHeight);
}

void VitalsPanel::placeLabels(QWidget& window) {
    // Two columns: Half is 1215 twips, so a value gets 1215 − 660 = 555.
    constexpr int Half = Width / 2;
    constexpr int CaptionWidth = 660;
    constexpr int ValueWidth = Half - CaptionWidth;
    int top = LabelsTop;

    makeCaption(window, QStringLiteral("Gold"), Left, top, CaptionWidth);
    m_gold = makeValue(window, QStringLiteral("lblGold"), QStringLiteral("Gold carried"));
    placeTwips(m_gold, Left + CaptionWidth, top, ValueWidth, RowHeight);
    makeCaption(window, QStringLiteral("Bank"), Left + Half, top, CaptionWidth);
    m_goldInBank =
        makeValue(window, QStringLiteral("lblGoldInBank"), QStringLiteral("Gold in the bank"));
    placeTwips(m_goldInBank, Left + Half + CaptionWidth, top, ValueWidth, RowHeight);
    // 30 twips more than a row's pitch separate gold from the stats.
    top += RowPitch + 30;

    // The short names every player of such games knows; the full name is
    // the tooltip and what a screen reader says.
    static const char* const shortNames[6] = {"STR", "DEX", "CHA", "CON", "WIS", "INT"};
    static const char* const names[6] = {"Strength",     "Dexterity", "Charm",
                                         "Constitution", "Wisdom",    "Intelligence"};
    // Stats fill two columns row by row: k % 2 picks the column and k / 2 the row, so k = 3 (CON)
    // is the right column of the second row. The three arrays share one order, so m_stats[k] is
    // the label named StatNames[k].
    for (int k = 0; k < 6; ++k) {
        const int left = Left + (k % 2) * Half;
        const int rowTop = top + (k / 2) * RowPitch;
        const QString name = QString::fromLatin1(names[k]);
        QLabel* caption =
            makeCaption(window, QString::fromLatin1(shortNames[k]), left, rowTop, CaptionWidth);
        caption->setToolTip(name);
        QLabel* value = makeValue(window, QString::fromLatin1(StatNames[k]), name);
        value->setToolTip(name);
        placeTwips(value, left + CaptionWidth, rowTop, ValueWidth, RowHeight);
        m_stats.at(static_cast<size_t>(k)) = value;
    }
    top += 3 * RowPitch + 30;

    makeCaption(window, QStringLiteral("Kills"), Left, top, CaptionWidth);
    m_kills = makeValue(window, QStringLiteral("lblKillCount"), QStringLiteral("Kills"));
    placeTwips(m_kills, Left + CaptionWidth, top, ValueWidth, RowHeight);
    // The Respawns caption is 240 twips wider than the others; its value loses the same 240.
    makeCaption(window, QStringLiteral("Respawns"), Left + Half, top, CaptionWidth + 240);
    m_respawns = makeValue(window, QStringLiteral("lblRespawnCount"), QStringLiteral("Respawns"));
    placeTwips(m_respawns, Left + Half + CaptionWidth + 240, top, ValueWidth - 240, RowHeight);
    m_kills->setText(QStringLiteral("0"));
    m_respawns->setText(QStringLiteral("0"));
    top += RowPitch + 40;

    m_clockPicture = makeLabel(QStringLiteral("Image1"), QString(), &window);
    m_clockPicture->setAccessibleName(QStringLiteral("Time of day"));
    m_clockPicture->setScaledContents(true);
    placeTwips(m_clockPicture, Left, top, 450, 450);
    m_clockCaption = makeValue(window, QStringLiteral("lblGameTime"), QStringLiteral("Game time"));
    m_clockCaption->setProperty("role", QStringLiteral("clock"));
    placeTwips(m_clockCaption, Left + 540, top + 90, Width - 540, 270);
}

// Rebuilt from the bar's current value: 37 shows "Mana (37) ".
void VitalsPanel::setManaCaption() {
    m_mana->setFormat(literalFormat(QStringLiteral("Mana (") + QString::number(m_mana->value()) +
                                    QStringLiteral(") ")));
}

int VitalsPanel::addHealth(std::int64_t amount) {
    return setWithinRange(m_health, amount);
}

// Health's caption uses %v and follows its value by itself; mana's caption holds the number as
// text, so it is rebuilt after each change.
int VitalsPanel::addMana(std::int64_t amount) {
    const int value = setWithinRange(m_mana, amount);
    setManaCaption();
    return value;
}

int VitalsPanel::addHunger(std::int64_t amount) {
    return setWithinRange(m_hunger, amount);
}

int VitalsPanel::addExperienceBar(std::int64_t amount) {
    return setWithinRange(m_experience, amount);
}

// The bar is clamped but the caption names the full total: 5000 with a top of 1000 fills the bar
// and reads "Experience (5000) ".
void VitalsPanel::showExperience(std::int32_t total) {
    m_experience->setValue(
        addedWithinRange(0, total, m_experience->minimum(), m_experience->maximum()));
    m_experience->setFormat(literalFormat(QStringLiteral("Experience (") + QString::number(total) +
                                          QStringLiteral(") ")));
}

void VitalsPanel::showLevels(const PlayerLevels& levels) {
    // QTimer::start restarts a running timer, so a new interval counts from now; 0 or less stops
    // the refill.
    if (levels.refillMs > 0) {
        m_manaTimer.setInterval(levels.refillMs);
        m_manaTimer.start();
    } else {
        m_manaTimer.stop();
    }
    m_gold->setText(levels.gold);
    m_goldInBank->setText(levels.goldInBank);
    m_hunger->setValue(
        addedWithinRange(0, levels.nutrition, m_hunger->minimum(), m_hunger->maximum()));
    m_health->setValue(
        addedWithinRange(0, levels.health, m_health->minimum(), m_health->maximum()));
    // The top is set before the value so the value is clamped against the new range, not the old
    // one.
    m_experience->setMaximum(levels.nextLevel);
    m_experience->setValue(addedWithinRange(0, levels.experience, m_experience->minimum(),
                                            m_experience->maximum()));
    // The captions take the server's text, not the clamped bar value.
    m_experience->setFormat(literalFormat(QStringLiteral("Experience (") +
                                          levels.experienceText + QStringLiteral(") ")));
    m_mana->setMaximum(levels.manaMaximum);
    m_mana->setValue(
        addedWithinRange(0, levels.mana, m_mana->minimum(), m_mana->maximum()));
    m_mana->setFormat(
        literalFormat(QStringLiteral("Mana (") + levels.manaText + QStringLiteral(") ")));
}

void VitalsPanel::setKillStats(const QString& kills, const QString& respawns) {
    m_kills->setText(kills);
    m_respawns->setText(respawns);
}

void VitalsPanel::drawClock() {
    // The offset is read on every tick, so a change shows at the next redraw.
    const QDateTime clock = gameClock(m_services.now(), m_services.clockOffsetMinutes());
    const QString caption = gameClockCaption(clock);
    if (m_clockCaption->text() != caption)
        m_clockCaption->setText(caption);
    // The picture changes once an hour; it is checked and loaded only then.
    const QString picture = gameClockPicture(clock);
    if (picture == m_clockPictureName)
        return;
    m_clockPictureName = picture;
    const QString path = m_services.resourcePicture(picture);
    // An empty path clears the picture.
    m_clockPicture->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
}

void VitalsPanel::refillMana() {
    const ManaRefill::Tick tick = m_refill.tick(m_mana->value(), m_mana->maximum());
    // At the maximum the tick returns the same value, so nothing is redrawn and no report goes
    // out.
    if (tick.value == m_mana->value())
        return;
    m_mana->setValue(tick.value);
    setManaCaption();
    if (tick.report)
        emit manaReport(*tick.report);
}

void VitalsPanel::refillStamina() {
    // One step per 50 ms tick takes an empty bar to 100 in 100 steps, five seconds; the limit 100
    // matches the bar's maximum.
    if (m_stamina->value() >= 100) {
        m_staminaTimer.stop();
        return;
    }
    m_stamina->setValue(m_stamina->value() + 1);
}

} // namespace gloomveil
