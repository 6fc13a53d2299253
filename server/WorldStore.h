#pragma once

#include "World.h"
#include "WorldTexts.h"

#include <QList>
#include <QString>

#include <optional>

namespace gloomveil::server {

/// What the server keeps of a character in the world.
struct CharacterState {
    Position position;
    int mana = 0;
    QList<CarriedItem> carried;
};

/// Each character's place in the world, mana and carried items, in the data
/// folder's SQLite file beside the accounts. Every change is one committed
/// transaction, so a move the player was told of survives a kill -9.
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

private:
    QString m_path;
    QString m_connectionName;
};

} // namespace gloomveil::server
