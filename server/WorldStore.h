#pragma once

#include "SqliteFile.h"
#include "World.h"
#include "WorldTexts.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace gloomveil::server {

/// A carried row's identifier: "C" + its number, or the identifier it kept
/// from the room it was taken from.
QString carriedIdentifier(const QVariant& id, const QVariant& ident);

/// What the server keeps of a character in the world.
struct CharacterState {
    Position position;
    int mana = 0;
    QList<CarriedItem> carried;
};

/// Each character's place in the world, mana and carried items, in the data
/// folder's SQLite file beside the accounts. Every change is one committed
/// transaction, so a move the player was told of survives a kill -9. Steps
/// and mana reports come from every player every few seconds: they commit
/// through a connection of their own that leaves flushing the log to the
/// disk to the checkpoints (a power cut may take the last of them, never an
/// item or gold).
class WorldStore {
public:
    explicit WorldStore(const QString& dataFolder);
    ~WorldStore();
    WorldStore(const WorldStore&) = delete;
    WorldStore& operator=(const WorldStore&) = delete;

    bool open(QString* error);

    /// The character; nothing before his first entry into the world.
    std::optional<CharacterState> find(const QString& name) const;
    /// A new character at the position with the kit, in one transaction.
    bool create(const QString& name, Position at, const QList<KitItem>& kit);
    bool savePosition(const QString& name, Position at);
    bool saveMana(const QString& name, int mana);

    // The items lying in rooms and moving between rooms and carriers. Each
    // call is one transaction: the item is in exactly one place afterwards.

    /// The world file's room items stored once, on the first start; later
    /// starts keep what players have taken and dropped since.
    bool seedRoomItems(const QList<RoomItem>& items);
    /// Every item lying in a room, in the order they came to lie there.
    QList<RoomItem> roomItems() const;
    /// The item lying at the position moves to the character; nothing when
    /// it does not lie there (taken by someone else first).
    std::optional<CarriedItem> take(const QString& name, const QString& identifier, Position at);
    /// The character's item (held or not) comes to lie at the position.
    std::optional<RoomItem> drop(const QString& name, const QString& identifier, Position at);
    /// Which hand holds the character's item: 0 none, 1 left, 2 right.
    bool setHeld(const QString& name, const QString& identifier, int held);
    /// The character's item is used up; with a mana value, his mana is set
    /// in the same transaction.
    bool useUp(const QString& name, const QString& identifier, std::optional<int> mana);

    /// One side of a trade: who gives which of his items (empty: none) and
    /// how much gold.
    struct TradeSide {
        QString name;
        QString item;
        qint64 gold = 0;
    };
    /// A trade: each side's item goes to the other (out of his hands) and
    /// each side's gold to the other, all in one transaction; nothing moves
    /// when an item is no longer his or he has not the gold.
    bool exchange(const TradeSide& a, const TradeSide& b);

private:
    bool openItems(QString* error);

    SqliteFile m_file;
    SqliteFile m_figures; // positions and mana, see above
    // Prepared once: a step's statement would otherwise be parsed again
    // for every step. After the file, so they go before it closes.
    QSqlQuery m_savePosition;
    QSqlQuery m_saveMana;
};

} // namespace gloomveil::server
