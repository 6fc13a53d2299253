/*
 * Copies the map's walkable cells into a flat row-major table, then floods outward from the start
 * with a breadth-first search to list the cells reachable from it. randomCell draws from that
 * list. route runs a second breadth-first search backwards from the goal over the same table. Both
 * searches move through the four directions in Ways via stepTarget, and isWalkable's bounds check
 * keeps each index inside the table.
 */
#include "MapRoutes.h"

#include <algorithm>
#include <deque>

namespace gloomveil::load {

namespace {

constexpr StepDirection Ways[] = {StepDirection::North, StepDirection::South,
                                  StepDirection::East, StepDirection::West};

} // namespace

MapRoutes::MapRoutes(const WorldMap& map, GridCell start)
    : m_columns(map.lastColumn() + 1)
    , m_rows(map.lastRow() + 1) {
    // The map's walkable cells once, as plain flags: a route looks at
    // thousands of them.
    m_walkable.resize(static_cast<std::size_t>(std::max(0, m_columns * m_rows)));
    for (int row = 0; row < m_rows; ++row)
        for (int column = 0; column < m_columns; ++column)
            m_walkable[static_cast<std::size_t>(row * m_columns + column)] =
                map.isWalkable({column, row});
    // When the start cannot be walked on, m_reached stays empty and randomCell returns a default
    // cell.
    if (!isWalkable(start))
        return;
    std::vector<bool> seen(m_walkable.size());
    std::deque<GridCell> next{start};
    // A cell is marked when it is queued, not when it is taken, so no cell is queued twice;
    // m_reached thus fills in order of distance from the start.
    seen[static_cast<std::size_t>(indexOf(start))] = true;
    while (!next.empty()) {
        const GridCell cell = next.front();
        next.pop_front();
        m_reached.push_back(cell);
        for (const StepDirection way : Ways) {
            const GridCell to = stepTarget(cell, way);
            if (isWalkable(to) && !seen[static_cast<std::size_t>(indexOf(to))]) {
                seen[static_cast<std::size_t>(indexOf(to))] = true;
                next.push_back(to);
            }
        }
    }
}

int MapRoutes::indexOf(GridCell cell) const {
    return cell.row * m_columns + cell.column;
}

bool MapRoutes::isWalkable(GridCell cell) const {
    return cell.column >= 0 && cell.row >= 0 && cell.column < m_columns && cell.row < m_rows &&
           m_walkable[static_cast<std::size_t>(indexOf(cell))];
}

GridCell MapRoutes::randomCell(std::mt19937& random) const {
    if (m_reached.empty())
        return {};
    return m_reached[std::uniform_int_distribution<std::size_t>(0, m_reached.size() - 1)(random)];
}

std::vector<StepDirection> MapRoutes::route(GridCell from, GridCell to) const {
    std::vector<StepDirection> steps;
    if (from == to || !isWalkable(from) || !isWalkable(to))
        return steps;
    // Breadth first from the goal, each cell keeping the step that leads
    // back towards it; then followed from the start.
    std::vector<signed char> towardGoal(m_walkable.size(), -1);
    std::deque<GridCell> next{to};
    // Any value of 0 or more marks a cell as reached. The goal's 4 is never read as a step,
    // because the walk below stops on reaching the goal.
    towardGoal[static_cast<std::size_t>(indexOf(to))] = 4;
    const auto opposite = [](StepDirection way) {
        switch (way) {
        case StepDirection::North:
            return StepDirection::South;
        case StepDirection::South:
            return StepDirection::North;
        case StepDirection::East:
            return StepDirection::West;
        case StepDirection::West:
            break;
        }
        return StepDirection::East;
    };
    // The search stops as soon as the start has its step, so cells farther from the goal than the
    // start are often never visited.
    while (!next.empty() && towardGoal[static_cast<std::size_t>(indexOf(from))] < 0) {
        const GridCell cell = next.front();
        next.pop_front();
        for (const StepDirection way : Ways) {
            const GridCell neighbour = stepTarget(cell, way);
            if (!isWalkable(neighbour) || towardGoal[static_cast<std::size_t>(indexOf(neighbour))] >= 0)
                continue;
            // The neighbour stores the way back to the cell it was reached from, which is one step
            // nearer the goal.
            towardGoal[static_cast<std::size_t>(indexOf(neighbour))] =
                static_cast<signed char>(opposite(way));
            next.push_back(neighbour);
        }
    }
    // The start was never reached, so the goal lies in another walkable region and no steps are
    // returned.
    if (towardGoal[static_cast<std::size_t>(indexOf(from))] < 0)
        return steps;
    for (GridCell at = from; !(at == to);) {
        const auto way = static_cast<StepDirection>(towardGoal[static_cast<std::size_t>(indexOf(at))]);
        steps.push_back(way);
        at = stepTarget(at, way);
    }
    // The steps are reversed so that callers pop the first step from the back: a route a, b, c
    // comes back as c, b, a.
    std::reverse(steps.begin(), steps.end());
    return steps;
}

} // namespace gloomveil::load
