#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace gloomveil {

/// A map position as the server writes it: column and row.
struct MapPosition {
    std::int16_t x = 0;
    std::int16_t y = 0;
    friend bool operator==(const MapPosition&, const MapPosition&) = default;
};

/// A cell of the map's grid; the grid is offset from map positions by 4.
struct GridCell {
    int column = 0;
    int row = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

enum class StepDirection { North, South, East, West };

/// The position in a location text "column;row"; each is 1 without ";".
MapPosition parseLocation(const QString& text);
/// The location text with three digits each: "012;007".
QString locationText(MapPosition position);
/// The grid cell that shows a map position.
GridCell gridCellOf(MapPosition position);
/// The neighbouring cell one step away.
GridCell stepTarget(GridCell from, StepDirection direction);

/// The fields of a room's text.
enum class RoomField : int { Description = 0, NoAttackNumber = 1, Extra = 2, Transport = 3 };

/// The dungeon map the server sends once per session: each grid cell's code
/// and whether the player has seen it, and the room texts by map position.
/// It outlives the game screen, which draws from it.
class WorldMap {
public:
    /// Room texts cover map positions 0..165 by 0..100.
    static constexpr int RoomColumns = 166;
    static constexpr int RoomRows = 101;
    static constexpr int RoomFields = 4;
    /// The largest grid accepted; ample for any map the client can show.
    static constexpr std::int64_t MaxCells = 1024 * 1024;

    WorldMap();

    /// Replaces the grid from a binary-map bulk text (its "BMAP:" prefix
    /// included): cols ":" rows ":" then the cells row by row, each ending
    /// in "~". Every flag becomes unrevealed. Cells the text does not hold
    /// stay empty. Raises RaisedError (overflow) for a size beyond 16 bits
    /// or (out of memory) for a grid beyond MaxCells; then the old grid
    /// stays.
    void readBinaryMap(QStringView text);
    /// Replaces the room texts from a map-text bulk text (after "MAPTEXT:").
    /// A room outside the table (a coordinate beyond 16 bits included) is
    /// left out; the lines naming them for the information list.
    QStringList readMapTexts(const QString& text);
    /// The same for a part of a text, which is copied first.
    QStringList readMapTexts(QStringView text) { return readMapTexts(text.toString()); }

    /// Columns 0..lastColumn() and rows 0..lastRow(); -1 before any map.
    int lastColumn() const { return m_lastColumn; }
    int lastRow() const { return m_lastRow; }
    bool contains(GridCell cell) const;

    /// The cell's text as the server sent it; empty outside the grid.
    QString mapCodeText(GridCell cell) const;
    /// The cell's code; nothing outside the grid or when its text is not a
    /// whole number.
    std::optional<int> mapCode(GridCell cell) const;
    /// Whether a player may step onto the cell.
    bool isWalkable(GridCell cell) const;
    /// Gives a cell of the grid a new code text (nothing outside the grid).
    void setMapCode(GridCell cell, const QString& text);

    bool isRevealed(GridCell cell) const;
    /// Marks the cell seen without anything to draw (the cell being left).
    void markRevealed(GridCell cell);
    /// Marks an unseen cell seen; true when it was unseen (draw it then).
    bool reveal(GridCell cell);
    /// Reveals the block around the player's cell and the corridors that
    /// lead from it to the nearest seen floor; the cells newly revealed, in
    /// the order they were revealed.
    std::vector<GridCell> revealAroundPlayer(GridCell cell);

    /// Whether the room table covers the position: every place the player
    /// can stand.
    static bool inRoomTable(MapPosition position) {
        return position.x >= 0 && position.x < RoomColumns && position.y >= 0 &&
               position.y < RoomRows;
    }
    /// A field of the room text at a map position; empty outside the table.
    QString roomText(MapPosition position, RoomField field) const;
    /// The room's no-attack message number; 0 when empty. Raises
    /// RaisedError (overflow) beyond 16 bits.
    std::int16_t noAttackMessageNumber(MapPosition position) const;

private:
    std::size_t cellIndex(GridCell cell) const;
    static std::size_t roomIndex(int x, int y, RoomField field);

    int m_lastColumn = -1;
    int m_lastRow = -1;
    std::vector<QString> m_codeTexts;        // [column][row]
    std::vector<std::optional<int>> m_codes; // the texts read as numbers
    std::vector<bool> m_revealed;
    // Where each room field lies in the room texts as read.
    struct TextSpan {
        qint32 start = 0;
        qint32 length = 0;
    };
    QString m_roomSource;              // the map text as sent
    std::vector<TextSpan> m_roomSpans; // [x][y][field]
};

} // namespace gloomveil
