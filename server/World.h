#pragma once

#include "LevelTable.h"
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <cstdlib>
#include <optional>
#include <vector>

namespace gloomveil::server {

/// A map position as the wire writes it ("012;034": column and row).
struct Position {
    int x = 0;
    int y = 0;

    friend bool operator==(const Position&, const Position&) = default;
};

inline size_t qHash(const Position& p, size_t seed = 0) {
    return ::qHash((static_cast<quint32>(p.x) << 16) ^ static_cast<quint32>(p.y), seed);
}

/// The client's map grid shows map position (x, y) in column x + 4, row y + 4.
inline constexpr int GridOffset = 4;
/// The grid the client draws: columns 1 to 165, rows 1 to 100; a world's
/// map must cover it.
inline constexpr int MinMapColumns = 165;
inline constexpr int MinMapRows = 100;
/// Room texts cover positions 0..165 by 0..100 at the client, and a
/// location is written with three digits each.
inline constexpr int MaxPositionX = 165;
inline constexpr int MaxPositionY = 100;

/// How far a player sees other players on the map: every position at most
/// this many cells away in both directions (the map view shows about four
/// cells on each side of the player).
inline constexpr int ViewRange = 4;

inline bool withinView(Position a, Position b) {
    return std::abs(a.x - b.x) <= ViewRange && std::abs(a.y - b.y) <= ViewRange;
}

/// "012;034"; nothing unless the text is exactly that (three digits, ";",
/// three digits), so what a client names is compared as the server wrote it.
std::optional<Position> parsePosition(const QString& text);
/// The three-digit location text.
QString positionText(Position position);

enum class Direction { North, South, East, West };
Position stepFrom(Position from, Direction direction);

/// A room's way elsewhere: the kind (0 moves at once; 1 to 7 are climb,
/// down, fly, jump, swim, swing, up), where it leads, and the backpack item
/// (a picture number) it needs with what is said without it.
struct Transport {
    int type = 0;
    Position target;
    int requirement = 0; // 0: nothing needed
    QString refusal;
};

/// What the client shows of a position: its description (grave accents are
/// line breaks), whether attacking is forbidden there (a message number, 0:
/// allowed), and its transport.
struct Room {
    QString description;
    int noAttack = 0;
    std::optional<Transport> transport;
};

/// How a non-player character fights (creatures.txt).
struct Fighter {
    int health = 100;    ///< when whole
    int attack = 10;     ///< a blow before the victim's defence
    int defence = 0;     ///< taken off every blow he gets
    int experience = 10; ///< given to whoever kills him
    int respawnSeconds = 60;
    QString weapon; ///< what his victims are told he hit them with
};

/// A non-player character standing in a room.
struct NonPlayer {
    QString name;
    Position position;
    int portrait = 1;
    int level = 0;
    bool talkative = false;
    /// Nothing for one who cannot be fought.
    std::optional<Fighter> fighter;
};

/// An item as the lists on the wire describe it.
struct ItemKind {
    int picture = 1;
    QString type; // WEAPONS, SPELLS, or any other word for the backpack
    QString description;
    int level = 0;

    bool operator==(const ItemKind&) const = default;
};

/// An item lying in a room; its identifier is given when the world is read
/// and kept while it is carried about. A dropped item keeps its wear and power.
struct RoomItem {
    QString identifier;
    Position position;
    ItemKind kind;
    int repair = 100;
    int power = 0;
};

/// One piece of a new character's kit.
struct KitItem {
    ItemKind kind;
    int held = 0; // 0: carried; 1 left hand, 2 right hand
    int repair = 100;
    int power = 0;
};

/// What the catalogue says of an item picture: the kind the buyer carries
/// away, its price, and the numbers the client shows or its spells read.
/// A bought item is whole (power 100) as the buying client files it.
struct CatalogueEntry {
    ItemKind kind; // the picture, type, level and the name carried
    int price = 0;
    int defence = 0;
    int manaCost = 0;
    int chargeSeconds = 0;
    int durationSeconds = 0;
    int spellKind = 0;
    int spellRate = 0;
    QString description; // the longer text of the information pane
};

/// One line of a shop's stock: a catalogue picture and how many the shop
/// holds when the world is new (the store keeps the count after that).
struct StockLine {
    int picture = 0;
    int count = 0;
};

/// A shop: stepping onto its square opens it. Its type says how the client
/// leaves it (a POTION shop is left eastwards, the others southwards).
struct Shop {
    Position position;
    QString type;
    QList<StockLine> stock;
};

/// The world the server holds: the map's cells, the rooms' texts, the
/// non-player characters, the items lying about and each new character's
/// kit. Read once at start-up from the world folder and never changed.
class World {
public:
    /// The grid: columns 1..columns, rows 1..rows, as the client reads it.
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    /// The code of a grid cell; nothing outside the grid.
    std::optional<int> codeAt(int column, int row) const;
    /// Whether a player may stand on the position.
    bool isWalkable(Position position) const;

    Position start() const { return m_start; }
    /// The room at a position; null where nothing is described.
    const Room* roomAt(Position position) const;
    const QHash<Position, Room>& rooms() const { return m_rooms; }
    const QList<NonPlayer>& nonPlayers() const { return m_nonPlayers; }
    const QList<RoomItem>& items() const { return m_items; }
    const QList<KitItem>& kit() const { return m_kit; }
    /// The catalogue by picture number; empty when the world has none.
    const QMap<int, CatalogueEntry>& catalogue() const { return m_catalogue; }
    const QList<Shop>& shops() const { return m_shops; }
    /// Where each level starts, from levels.txt.
    const LevelTable& levels() const { return m_levels; }
    /// The shop on a position; null elsewhere.
    const Shop* shopAt(Position position) const;

    // Filled by the world's reader.
    void setGrid(int columns, int rows, std::vector<int> codes);
    void setStart(Position start) { m_start = start; }
    QHash<Position, Room>& rooms() { return m_rooms; }
    QList<NonPlayer>& nonPlayers() { return m_nonPlayers; }
    QList<RoomItem>& items() { return m_items; }
    QList<KitItem>& kit() { return m_kit; }
    QMap<int, CatalogueEntry>& catalogue() { return m_catalogue; }
    QList<Shop>& shops() { return m_shops; }
    LevelTable& levels() { return m_levels; }

private:
    int m_columns = 0;
    int m_rows = 0;
    std::vector<int> m_codes; // row by row, as the wire sends them
    Position m_start;
    QHash<Position, Room> m_rooms;
    QList<NonPlayer> m_nonPlayers;
    QList<RoomItem> m_items;
    QList<KitItem> m_kit;
    QMap<int, CatalogueEntry> m_catalogue;
    QList<Shop> m_shops;
    LevelTable m_levels;
};

} // namespace gloomveil::server
