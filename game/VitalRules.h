#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace gloomveil {

/// An amount the server sends for a vital bar, as a whole number: 0 unless
/// numeric, halves to even (7.5 is 8, 6.5 is 6). Raises the overflow error
/// outside the 32-bit range.
std::int32_t wholeAmount(const QString& amount);

/// A bar's value after adding to it, kept within its range: a bar cannot
/// show a value outside it.
int addedWithinRange(int value, std::int64_t amount, int minimum, int maximum);

/// The mana refill's report toggle: every second refill is reported.
class ManaRefill {
public:
    /// One tick with the bar at value (max its maximum): the new value and,
    /// on every second refill, the value to report. At the maximum or above
    /// nothing changes and the toggle stays as it is.
    struct Tick {
        int value = 0;
        std::optional<int> report;
    };
    Tick tick(int value, int maximum);

private:
    bool m_reportNext = false;
};

/// KILLSTATS: kills "~" respawns, each trimmed; respawns empty without "~".
struct KillStats {
    QString kills;
    QString respawns;
};
KillStats parseKillStats(const QString& arguments);

/// MODE-CHANGE: name "@" mode. Nothing without "@"; the mode reads as a
/// 16-bit whole number (overflow raises).
struct ModeChange {
    QString name;
    std::int16_t mode = 0;
};
std::optional<ModeChange> parseModeChange(const QString& arguments);

} // namespace gloomveil
