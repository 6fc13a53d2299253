#include "WorldMap.h"

#include "Conversions.h"
#include "IgnoredValues.h"
#include "MapCodes.h"
#include "RaisedError.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace gloomveil {

namespace {

// The reveal walks never look at the grid's last client column and row.
constexpr int WalkFirst = 1;
constexpr int WalkLastColumn = 164;
constexpr int WalkLastRow = 99;

std::optional<int> wholeNumber(QStringView text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

// A coordinate read as the conversions read it; plain digits, as the
// server writes them, without the general number syntax.
std::int16_t readCoordinate(QStringView text) {
    if (!text.isEmpty() && text.size() <= 5) {
        int number = 0;
        for (const QChar c : text) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return ToInteger(text.toString());
            number = number * 10 + (c.unicode() - '0');
        }
        if (number <= std::numeric_limits<std::int16_t>::max())
            return static_cast<std::int16_t>(number);
    }
    return ToInteger(text.toString());
}

// The text up to the next separator, and the rest behind it; without the
// separator the whole text, and nothing behind it.
QStringView takeField(QStringView& rest, QChar separator) {
    const qsizetype at = rest.indexOf(separator);
    if (at < 0) {
        const QStringView field = rest;
        rest = QStringView();
        return field;
    }
    const QStringView field = rest.left(at);
    rest = rest.mid(at + 1);
    return field;
}

} // namespace

MapPosition parseLocation(const QString& text) {
    return {PositionX(text), PositionY(text)};
}

QString locationText(MapPosition position) {
    const auto threeDigits = [](int n) {
        const QString digits = QString::number(std::abs(n)).rightJustified(3, QLatin1Char('0'));
        return n < 0 ? QLatin1Char('-') + digits : digits;
    };
    return threeDigits(position.x) + QLatin1Char(';') + threeDigits(position.y);
}

GridCell gridCellOf(MapPosition position) {
    return {position.x + 4, position.y + 4};
}

GridCell stepTarget(GridCell from, StepDirection direction) {
    switch (direction) {
    case StepDirection::North:
        return {from.column, from.row - 1};
    case StepDirection::South:
        return {from.column, from.row + 1};
    case StepDirection::East:
        return {from.column + 1, from.row};
    case StepDirection::West:
        return {from.column - 1, from.row};
    }
    return from;
}

WorldMap::WorldMap()
    : m_roomSpans(static_cast<std::size_t>(RoomColumns) * RoomRows * RoomFields) {}

void WorldMap::readBinaryMap(QStringView text) {
    QStringView rest = text;
    takeField(rest, QLatin1Char(':')); // the keyword
    const std::int16_t columns = ToInteger(takeField(rest, QLatin1Char(':')).toString());
    const std::int16_t rows = ToInteger(takeField(rest, QLatin1Char(':')).toString());
    const std::int64_t cellCount = (static_cast<std::int64_t>(std::max<int>(columns, -1)) + 1) *
                                   (static_cast<std::int64_t>(std::max<int>(rows, -1)) + 1);
    if (cellCount > MaxCells)
        throw RaisedError(runtime_error::OutOfMemory, QStringLiteral("BMAP"),
                          QStringLiteral("Out of memory"));

    // A negative size leaves a grid without cells.
    const int lastColumn = std::max<int>(columns, -1);
    const int lastRow = std::max<int>(rows, -1);
    const auto size = static_cast<std::size_t>(cellCount);
    std::vector<QString> codeTexts(size);
    std::vector<std::optional<int>> codes(size);
    const auto height = static_cast<std::size_t>(lastRow + 1);
    // Row 1 columns 1 to cols, then row 2, and so on; a cell without its
    // "~" is not a cell, and the cells after the last one stay empty.
    const std::int64_t sentCells =
        static_cast<std::int64_t>(std::max(lastColumn, 0)) * std::max(lastRow, 0);
    for (std::int64_t n = 0; n < sentCells; ++n) {
        const qsizetype end = rest.indexOf(QLatin1Char('~'));
        if (end < 0)
            break;
        const QStringView cell = rest.left(end);
        rest = rest.mid(end + 1);
        const auto row = static_cast<std::size_t>(1 + n / lastColumn);
        const auto column = static_cast<std::size_t>(1 + n % lastColumn);
        const std::size_t index = column * height + row;
        codeTexts[index] = cell.toString();
        codes[index] = wholeNumber(cell);
    }
    m_lastColumn = lastColumn;
    m_lastRow = lastRow;
    m_codeTexts = std::move(codeTexts);
    m_codes = std::move(codes);
    m_revealed.assign(size, false);
}

QStringList WorldMap::readMapTexts(const QString& text) {
    IgnoredValues outside(
        QStringLiteral("rooms outside 0;0 to %1;%2").arg(RoomColumns - 1).arg(RoomRows - 1));
    // The rooms' fields are kept as spans of the text itself, shared with
    // the caller: a room costs no allocation of its own.
    std::fill(m_roomSpans.begin(), m_roomSpans.end(), TextSpan{});
    m_roomSource = text;
    const QStringView all(m_roomSource);
    const auto spanOf = [&all](QStringView field) {
        return TextSpan{static_cast<qint32>(field.data() - all.data()),
                        static_cast<qint32>(field.size())};
    };
    QStringView rest = all;
    for (;;) {
        // An entry needs its "|" after at least one character; an empty
        // entry ends the reading, and so does the text after the last "|".
        const qsizetype end = rest.indexOf(QLatin1Char('|'));
        if (end < 1)
            return outside.lines(QStringLiteral("MAPTEXT"));
        QStringView entry = rest.left(end);
        rest = rest.mid(end + 1);

        QStringView location = takeField(entry, QLatin1Char('^'));
        const QStringView transport = takeField(entry, QLatin1Char('^'));
        const QStringView noAttack = takeField(entry, QLatin1Char('~'));
        const QStringView description = takeField(entry, QLatin1Char('@'));
        const QStringView extra = entry;

        const QStringView place = location;
        int x = -1;
        int y = -1;
        try {
            x = readCoordinate(takeField(location, QLatin1Char(';')));
            y = readCoordinate(location);
        } catch (const RaisedError&) {
            // Beyond 16 bits: no room of the map lies there either.
        }
        if (x < 0 || x >= RoomColumns || y < 0 || y >= RoomRows) {
            outside.add(place);
            continue;
        }

        m_roomSpans[roomIndex(x, y, RoomField::Description)] = spanOf(description);
        m_roomSpans[roomIndex(x, y, RoomField::NoAttackNumber)] = spanOf(noAttack);
        m_roomSpans[roomIndex(x, y, RoomField::Extra)] = spanOf(extra);
        m_roomSpans[roomIndex(x, y, RoomField::Transport)] = spanOf(transport);
    }
}

bool WorldMap::contains(GridCell cell) const {
    return cell.column >= 0 && cell.column <= m_lastColumn && cell.row >= 0 &&
           cell.row <= m_lastRow;
}

std::size_t WorldMap::cellIndex(GridCell cell) const {
    return static_cast<std::size_t>(cell.column) * static_cast<std::size_t>(m_lastRow + 1) +
           static_cast<std::size_t>(cell.row);
}

std::size_t WorldMap::roomIndex(int x, int y, RoomField field) {
    return (static_cast<std::size_t>(x) * RoomRows + static_cast<std::size_t>(y)) * RoomFields +
           static_cast<std::size_t>(field);
}

QString WorldMap::mapCodeText(GridCell cell) const {
    return contains(cell) ? m_codeTexts[cellIndex(cell)] : QString();
}

std::optional<int> WorldMap::mapCode(GridCell cell) const {
    return contains(cell) ? m_codes[cellIndex(cell)] : std::nullopt;
}

void WorldMap::setMapCode(GridCell cell, const QString& text) {
    if (!contains(cell))
        return;
    m_codeTexts[cellIndex(cell)] = text;
    m_codes[cellIndex(cell)] = wholeNumber(text);
}

bool WorldMap::isWalkable(GridCell cell) const {
    const std::optional<int> code = mapCode(cell);
    return code && isWalkableMapCode(*code);
}

bool WorldMap::isRevealed(GridCell cell) const {
    return contains(cell) && m_revealed[cellIndex(cell)];
}

void WorldMap::markRevealed(GridCell cell) {
    if (contains(cell))
        m_revealed[cellIndex(cell)] = true;
}

bool WorldMap::reveal(GridCell cell) {
    if (!contains(cell) || m_revealed[cellIndex(cell)])
        return false;
    m_revealed[cellIndex(cell)] = true;
    return true;
}

std::vector<GridCell> WorldMap::revealAroundPlayer(GridCell cell) {
    std::vector<GridCell> revealed;
    const auto revealOne = [&](GridCell c) {
        if (reveal(c))
            revealed.push_back(c);
    };
    for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr)
            revealOne({cell.column + dc, cell.row + dr});
    }

    const auto isFloor = [this](GridCell c) {
        return mapCode(c) == static_cast<int>(MapCode::Floor);
    };
    // A corridor is walked to the nearest floor cell that way, unless that
    // floor has not been seen yet; with no floor that way, to the limit.
    const auto walk = [&](int dColumn, int dRow, int limit) {
        const auto within = [&](GridCell c) {
            const int along = dColumn != 0 ? c.column : c.row;
            return dColumn + dRow < 0 ? along >= limit : along <= limit;
        };
        const GridCell first{cell.column + dColumn, cell.row + dRow};
        for (GridCell c = first; within(c); c = {c.column + dColumn, c.row + dRow}) {
            if (isFloor(c)) {
                if (!isRevealed(c))
                    return;
                break;
            }
        }
        for (GridCell c = first; within(c) && !isFloor(c); c = {c.column + dColumn, c.row + dRow})
            revealOne(c);
    };
    walk(-1, 0, WalkFirst);
    walk(1, 0, WalkLastColumn);
    walk(0, -1, WalkFirst);
    walk(0, 1, WalkLastRow);
    return revealed;
}

QString WorldMap::roomText(MapPosition position, RoomField field) const {
    if (!inRoomTable(position))
        return {};
    const TextSpan span = m_roomSpans[roomIndex(position.x, position.y, field)];
    if (span.length == 0)
        return {};
    QString shown = m_roomSource.mid(span.start, span.length);
    // A grave accent in a description is a line break.
    if (field == RoomField::Description)
        shown.replace(QChar(0x60), QLatin1Char('\r'));
    return shown;
}

std::int16_t WorldMap::noAttackMessageNumber(MapPosition position) const {
    return ToInteger(roomText(position, RoomField::NoAttackNumber));
}

} // namespace gloomveil
