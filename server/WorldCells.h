#pragma once

#include "World.h"

#include <QHash>
#include <QList>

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

    void add(ClientConnection* connection, Position at);
    void remove(ClientConnection* connection, Position at);
    /// The players on the cell, in the order they came. A copy: a send may
    /// drop one of them and change the cell.
    QList<ClientConnection*> at(Position at) const { return m_cells.value(at); }
    /// The players on every cell within view of the position (itself
    /// included). A copy, as at() is.
    QList<Occupant> inViewOf(Position at) const;

private:
    QHash<Position, QList<ClientConnection*>> m_cells;
};

} // namespace gloomveil::server
