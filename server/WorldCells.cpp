/*
 * Files each player in the world under the position he stands on. Positions the client can show
 * live in a fixed vector of 166 by 101 lists; any others go in a hash that holds only occupied
 * cells. add and remove must be given the position the player was filed under, and the view
 * queries walk the 9 by 9 block of cells around a position.
 */
#include "WorldCells.h"

namespace gloomveil::server {

namespace {

constexpr int GridColumns = MaxPositionX + 1;
constexpr int GridRows = MaxPositionY + 1;

} // namespace

WorldCells::WorldCells()
    : m_grid(static_cast<size_t>(GridColumns) * GridRows) {}

QList<ClientConnection*>* WorldCells::gridCell(Position at) {
    // Reuses the const overload's bounds check and index.
    return const_cast<QList<ClientConnection*>*>(std::as_const(*this).gridCell(at));
}

const QList<ClientConnection*>* WorldCells::gridCell(Position at) const {
    if (at.x < 0 || at.y < 0 || at.x >= GridColumns || at.y >= GridRows)
        return nullptr;
    return &m_grid[static_cast<size_t>(at.y) * GridColumns + static_cast<size_t>(at.x)];
}

void WorldCells::add(ClientConnection* connection, Position at) {
    if (QList<ClientConnection*>* cell = gridCell(at))
        cell->append(connection);
    else
        m_beyond[at].append(connection);
}

void WorldCells::remove(ClientConnection* connection, Position at) {
    if (QList<ClientConnection*>* cell = gridCell(at)) {
        // A grid list stays in place when it empties; removeOne drops only the first entry for the
        // connection.
        cell->removeOne(connection);
        return;
    }
    const auto cell = m_beyond.find(at);
    if (cell == m_beyond.end())
        return;
    cell->removeOne(connection);
    if (cell->isEmpty())
        m_beyond.erase(cell);
}

QList<ClientConnection*> WorldCells::at(Position at) const {
    if (const QList<ClientConnection*>* cell = gridCell(at))
        return *cell;
    return m_beyond.value(at);
}

QList<WorldCells::Occupant> WorldCells::inViewOf(Position at) const {
    QList<Occupant> seen;
    collect(at, nullptr, seen);
    return seen;
}

QList<WorldCells::Occupant> WorldCells::inViewOfEither(Position a, Position b) const {
    QList<Occupant> seen;
    collect(a, nullptr, seen);
    // Cells already within view of a are skipped: with a at (10, 10) and b at (11, 10), only
    // column 15 of b's block is new.
    collect(b, &a, seen);
    return seen;
}

void WorldCells::collect(Position at, const Position* skipViewOf, QList<Occupant>& seen) const {
    for (int y = at.y - ViewRange; y <= at.y + ViewRange; ++y) {
        for (int x = at.x - ViewRange; x <= at.x + ViewRange; ++x) {
            const Position here{x, y};
            if (skipViewOf && withinView(here, *skipViewOf))
                continue;
            const QList<ClientConnection*>* cell = gridCell(here);
            if (!cell) {
                // Skips the hash lookup for off-grid cells near the map's edge while no one stands
                // beyond the grid.
                if (m_beyond.isEmpty())
                    continue;
                const auto found = m_beyond.constFind(here);
                if (found == m_beyond.cend())
                    continue;
                cell = &*found;
            }
            for (ClientConnection* c : *cell)
                seen.append({c, here});
        }
    }
}

} // namespace gloomveil::server
