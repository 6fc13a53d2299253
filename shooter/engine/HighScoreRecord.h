#pragma once

#include <QString>

#include <cstdint>

namespace gloomveil::shooter {

/// The record the server holds: "score~name~date".
struct HighScoreRecord {
    /// The score to beat: the leading number, halves to even, 0 when there
    /// is none.
    std::int32_t target = 0;
    QString name;
    /// "dd-mm-yyyy" when the date can be read, else the text as it came.
    QString date;
};

HighScoreRecord parseHighScore(const QString& arguments);

/// The ship choice shows a target of 0 as 30000.
QString targetToBeat(std::int32_t target);

} // namespace gloomveil::shooter
