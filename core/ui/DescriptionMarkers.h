#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace gloomveil {

// The coloured description box keeps its text twice: shown, and with a
// marker character around each coloured piece. The markers give the ranges
// that are painted.

/// The colours that have a marker, written 0x00BBGGRR.
namespace marker_colour {
inline constexpr std::int32_t Red = 255;
inline constexpr std::int32_t Green = 65280;
inline constexpr std::int32_t Yellow = 65535;
inline constexpr std::int32_t Blue = 16711680;
} // namespace marker_colour

/// "~" red, "|" green, "^" yellow, "*" blue; empty for any other colour.
QString markerForColour(std::int32_t colour);

/// One coloured range of the shown text: characters start to end (0-based,
/// end exclusive) in colour.
struct ColourRange {
    int start = 0;
    int end = 0;
    std::int32_t colour = 0;
};

/// Walks the marked text. The first marker of a kind opens a range at the
/// count of plain characters before it, the next one of that kind closes it.
/// Ranges come in the order they close; a range never closed is dropped.
QList<ColourRange> readColourRanges(const QString& markedText);

/// A range as its list entry ("0-3, 65535") and back; nothing is read from
/// an entry of any other form.
QString positionEntry(const ColourRange& range);
bool parsePositionEntry(const QString& entry, ColourRange* range);

} // namespace gloomveil
