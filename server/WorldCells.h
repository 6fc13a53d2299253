#pragma once

#include "World.h"

#include <QHash>
#include <QList>

#include <vector>

namespace gloomveil::server {

class ClientConnection;

/// Who stands where: the players in the world by cell. A step, a room list
/// or a room line looks at its cell and the cells in view around it, never
/// at every player online, so a crowd of thousands costs each step the same
/// as a handful.
class WorldCells {
public:
    struct Occupant {
        ClientConnection* connection;
        Position at;
    };

    WorldCells();

    void add(ClientConnection* connection, Position at);
    void remove(ClientConnection* connection, Position at);
    /// The players on the cell, in the order they came (a copy).
    QList<ClientConnection*> at(Position at) const;
    /// The players on every cell within view of the position (itself
    /// included; a copy).
    QList<Occupant> inViewOf(Position at) const;
    /// The players within view of either position, each once (a copy).
    QList<Occupant> inViewOfEither(Position a, Position b) const;

private:
    /// The cell's list in the grid; null outside it.
    QList<ClientConnection*>* gridCell(Position at);
    const QList<ClientConnection*>* gridCell(Position at) const;
    /// Appends the players within view of at, leaving out the cells within
    /// view of skipViewOf when given.
    void collect(Position at, const Position* skipViewOf, QList<Occupant>& seen) const;

    // The positions a client can show, one list each, row by row: a view's
    // rows lie side by side in memory instead of scattered through a hash.
    std::vector<QList<ClientConnection*>> m_grid;
    // Positions beyond those (a map larger than the client draws) by hash;
    // empty cells go, so it holds only where someone stands.
    QHash<Position, QList<ClientConnection*>> m_beyond;
};

} // namespace gloomveil::server
