/*
 * Converts map positions to and from their seven-character wire text, steps one cell in a
 * direction, and answers the world's lookups: a grid cell's code, whether a position is walkable,
 * and the room or shop at a position. setGrid fills the grid once, and codeAt and isWalkable read
 * it, so both give nothing or false before it is called.
 */
#include "World.h"

#include "MapCodes.h"

namespace gloomveil::server {

// Only the exact form is accepted: "012;034" gives x 12 and y 34, while "12;34", " 012;034" and
// "+12;034" are all refused.
std::optional<Position> parsePosition(const QString& text) {
    if (text.size() != 7 || text.at(3) != QLatin1Char(';'))
        return std::nullopt;
    const auto number = [&](int from) -> std::optional<int> {
        int n = 0;
        for (int i = from; i < from + 3; ++i) {
            const QChar c = text.at(i);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
            n = n * 10 + (c.unicode() - '0');
        }
        return n;
    };
    const std::optional<int> x = number(0);
    const std::optional<int> y = number(4);
    if (!x || !y)
        return std::nullopt;
    return Position{*x, *y};
}

QString positionText(Position position) {
    // Written for every player told of every step: by hand when both fit.
    const auto fits = [](int n) { return n >= 0 && n <= 999; };
    if (!fits(position.x) || !fits(position.y))
        return QStringLiteral("%1;%2")
            .arg(position.x, 3, 10, QLatin1Char('0'))
            .arg(position.y, 3, 10, QLatin1Char('0'));
    // For x 12 the digits are 0 (12 / 100), 1 (12 / 10 % 10) and 2 (12 % 10), so {12, 34} is
    // written "012;034".
    const auto digit = [](int n) { return QChar(u'0' + n); };
    const QChar text[] = {digit(position.x / 100), digit(position.x / 10 % 10), digit(position.x % 10),
                          QLatin1Char(';'),
                          digit(position.y / 100), digit(position.y / 10 % 10), digit(position.y % 10)};
    return QString(text, 7);
}

// North lowers the row and West lowers the column; nothing here keeps the result on the map.
Position stepFrom(Position from, Direction direction) {
    switch (direction) {
    case Direction::North:
        return {from.x, from.y - 1};
    case Direction::South:
        return {from.x, from.y + 1};
    case Direction::East:
        return {from.x + 1, from.y};
    case Direction::West:
        return {from.x - 1, from.y};
    }
    return from;
}

// Columns and rows count from 1: in a 165-column grid, cell (5, 5) is code number (5 - 1) * 165 +
// (5 - 1) = 664.
std::optional<int> World::codeAt(int column, int row) const {
    if (column < 1 || column > m_columns || row < 1 || row > m_rows)
        return std::nullopt;
    return m_codes[static_cast<size_t>(row - 1) * static_cast<size_t>(m_columns) +
                   static_cast<size_t>(column - 1)];
}

bool World::isWalkable(Position position) const {
    // Only positions a location text can name; the client walks the same cells.
    if (position.x < 0 || position.x > MaxPositionX || position.y < 0 || position.y > MaxPositionY)
        return false;
    // Position (0, 0) is grid cell (4, 4), because of the client's offset.
    const std::optional<int> code = codeAt(position.x + GridOffset, position.y + GridOffset);
    return code && isWalkableMapCode(*code);
}

// The pointer points into the hash, which the world leaves unchanged once it has been read.
const Room* World::roomAt(Position position) const {
    const auto it = m_rooms.constFind(position);
    return it == m_rooms.constEnd() ? nullptr : &*it;
}

const Shop* World::shopAt(Position position) const {
    for (const Shop& shop : m_shops)
        if (shop.position == position)
            return &shop;
    return nullptr;
}

void World::setGrid(int columns, int rows, std::vector<int> codes) {
    m_columns = columns;
    m_rows = rows;
    m_codes = std::move(codes);
}

} // namespace gloomveil::server
