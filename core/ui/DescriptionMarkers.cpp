/*
 * Maps the four marker characters to their colours and back, turns a marked description into
 * coloured ranges of its shown text, and writes each range as a text entry and reads it back.
 * readColourRanges counts only non-marker characters, so its offsets index the shown text, and
 * positionEntry and parsePositionEntry carry those ranges in the "start-end, colour" form.
 */
#include "DescriptionMarkers.h"

#include <array>

namespace gloomveil {

namespace {

struct MarkerKind {
    QChar marker;
    std::int32_t colour;
};

// Each colour has its own marker character, and the characters all differ, so a character matches
// at most one kind.
const std::array<MarkerKind, 4> MarkerKinds = {{
    {QLatin1Char('~'), marker_colour::Red},
    {QLatin1Char('|'), marker_colour::Green},
    {QLatin1Char('^'), marker_colour::Yellow},
    {QLatin1Char('*'), marker_colour::Blue},
}};

} // namespace

QString markerForColour(std::int32_t colour) {
    for (const MarkerKind& kind : MarkerKinds) {
        if (kind.colour == colour)
            return QString(kind.marker);
    }
    return {};
}

QList<ColourRange> readColourRanges(const QString& markedText) {
    QList<ColourRange> ranges;
    // There is one open position per kind, -1 while that kind is closed, so ranges of different
    // kinds may overlap or nest: "~ab|c~d|" gives red 0-3 and green 2-4.
    std::array<int, MarkerKinds.size()> openedAt;
    openedAt.fill(-1);
    int plainCount = 0;
    for (const QChar c : markedText) {
        bool isMarker = false;
        for (std::size_t k = 0; k < MarkerKinds.size(); ++k) {
            if (c != MarkerKinds[k].marker)
                continue;
            isMarker = true;
            if (openedAt[k] < 0) {
                openedAt[k] = plainCount;
            } else {
                ranges.append({openedAt[k], plainCount, MarkerKinds[k].colour});
                openedAt[k] = -1;
            }
        }
        if (!isMarker)
            ++plainCount;
    }
    return ranges;
}

QString positionEntry(const ColourRange& range) {
    return QStringLiteral("%1-%2, %3").arg(range.start).arg(range.end).arg(range.colour);
}

// A dash at position 0 fails before anything is written, so a negative start is never accepted.
// Once that check passes, the fields are written as they are read, so on false *range may hold
// partial values. "0-3, 65535" reads 0, 3 and 65535.
bool parsePositionEntry(const QString& entry, ColourRange* range) {
    const qsizetype dash = entry.indexOf(QLatin1Char('-'));
    const qsizetype comma = entry.indexOf(QStringLiteral(", "));
    if (dash <= 0 || comma <= dash)
        return false;
    bool startOk = false;
    bool endOk = false;
    bool colourOk = false;
    range->start = entry.left(dash).toInt(&startOk);
    range->end = entry.mid(dash + 1, comma - dash - 1).toInt(&endOk);
    range->colour = entry.mid(comma + 2).toInt(&colourOk);
    return startOk && endOk && colourOk;
}

} // namespace gloomveil
