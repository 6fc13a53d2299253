#pragma once

#include "LevelRules.h"
#include "VitalRules.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>

class QLabel;
class QProgressBar;
class QWidget;

namespace gloomveil {

/// The player's vital bars, gold, statistics, counters and the game clock on
/// the game screen, with the timers that refill mana and stamina and run the
/// clock. It owns these controls (children of the window) and their timers;
/// the commands that change them are the module's.
class VitalsPanel : public QObject {
    Q_OBJECT
public:
    struct Services {
        /// The clock's offset from local time, read at every tick.
        std::function<int()> clockOffsetMinutes;
        /// The verified path of an image-store picture ("T5"), or empty.
        std::function<QString(const QString&)> resourcePicture;
        /// Local time; tests give their own.
        std::function<QDateTime()> now = [] {
            return QDateTime::currentDateTime();
        };
    };

    static constexpr int ManaRechargeMs = 9999;
    static constexpr int StaminaMs = 50;
    static constexpr int TimeframeMs = 20000;
    static constexpr const char* StatNames[6] = {"lblStatStrength", "lblStatDexterity",
                                                 "lblStatCharm",    "lblStatConstitution",
                                                 "lblStatWisdom",   "lblStatIntelligence"};

    VitalsPanel(QWidget& window, Services services);

    QProgressBar* pBarHealth() const { return m_health; }
    QProgressBar* prgMana() const { return m_mana; }
    QProgressBar* pbarStamina() const { return m_stamina; }
    QProgressBar* prgExperience() const { return m_experience; }
    QProgressBar* prgHunger() const { return m_hunger; }
    QProgressBar* prgAttackPower() const { return m_attack; }
    QProgressBar* prgDefencePower() const { return m_defence; }
    QLabel* lblGold() const { return m_gold; }
    QLabel* lblGoldInBank() const { return m_goldInBank; }
    QLabel* statLabel(int k) const { return m_stats.at(static_cast<size_t>(k)); }
    QLabel* lblKillCount() const { return m_kills; }
    QLabel* lblRespawnCount() const { return m_respawns; }
    QLabel* Image1() const { return m_clockPicture; }
    QLabel* lblGameTime() const { return m_clockCaption; }
    QTimer& tmrManaRecharge() { return m_manaTimer; }
    QTimer& tmrStamina() { return m_staminaTimer; }
    QTimer& tmrTimeframe() { return m_clockTimer; }

    /// Adds a whole amount to a bar, kept within its range; the new value.
    int addHealth(std::int64_t amount);
    int addMana(std::int64_t amount);
    int addHunger(std::int64_t amount);
    int addExperienceBar(std::int64_t amount);
    /// The experience bar shows the total, its caption names it.
    void showExperience(std::int32_t total);
    void setKillStats(const QString& kills, const QString& respawns);
    /// The numbers the server holds: gold, bank, nutrition, health,
    /// experience and its range's top, mana and its maximum, the refill's
    /// interval (0 stops the refill).
    void showLevels(const PlayerLevels& levels);

    /// The game clock drawn now (the clock timer's tick).
    void drawClock();
    /// One mana refill (the refill timer's tick).
    void refillMana();
    /// One stamina step (the stamina timer's tick).
    void refillStamina();

signals:
    /// Every second refill reports the mana the bar shows.
    void manaReport(int value);

private:
    void placeBars(QWidget& window);
    void placeLabels(QWidget& window);
    void setManaCaption();

    Services m_services;
    QProgressBar* m_health = nullptr;
    QProgressBar* m_mana = nullptr;
    QProgressBar* m_stamina = nullptr;
    QProgressBar* m_experience = nullptr;
    QProgressBar* m_hunger = nullptr;
    QProgressBar* m_attack = nullptr;
    QProgressBar* m_defence = nullptr;
    QLabel* m_gold = nullptr;
    QLabel* m_goldInBank = nullptr;
    std::array<QLabel*, 6> m_stats{};
    QLabel* m_kills = nullptr;
    QLabel* m_respawns = nullptr;
    QLabel* m_clockPicture = nullptr;
    QLabel* m_clockCaption = nullptr;
    QString m_clockPictureName; // the hour's picture on show
    ManaRefill m_refill;
    QTimer m_manaTimer;
    QTimer m_staminaTimer;
    QTimer m_clockTimer;
};

} // namespace gloomveil
