#include "WorldCells.h"

namespace gloomveil::server {

void WorldCells::add(ClientConnection* connection, Position at) {
    m_cells[at].append(connection);
}

void WorldCells::remove(ClientConnection* connection, Position at) {
    const auto cell = m_cells.find(at);
    if (cell == m_cells.end())
        return;
    cell->removeOne(connection);
    // Empty cells go, so the table holds only where someone stands.
    if (cell->isEmpty())
        m_cells.erase(cell);
}

QList<WorldCells::Occupant> WorldCells::inViewOf(Position at) const {
    QList<Occupant> seen;
    if (m_cells.isEmpty())
        return seen;
    for (int y = at.y - ViewRange; y <= at.y + ViewRange; ++y) {
        for (int x = at.x - ViewRange; x <= at.x + ViewRange; ++x) {
            const auto cell = m_cells.constFind(Position{x, y});
            if (cell == m_cells.cend())
                continue;
            for (ClientConnection* c : *cell)
                seen.append({c, cell.key()});
        }
    }
    return seen;
}

} // namespace gloomveil::server
