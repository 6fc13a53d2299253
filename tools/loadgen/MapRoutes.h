#pragma once

#include "WorldMap.h"

#include <random>
#include <vector>

namespace gloomveil::load {

/// Ways across the map the server sent, so that a crowd which enters on
/// one square spreads over the whole world as players would: the cells
/// that can be walked to from where the players start, and the shortest
/// way between two of them (steps onto cells the client's own rules call
/// walkable).
class MapRoutes {
public:
    MapRoutes(const WorldMap& map, GridCell start);

    /// A cell reached from the start, each alike likely.
    GridCell randomCell(std::mt19937& random) const;
    /// The steps from one cell to the other, the last step first (taken
    /// from the back); empty when it is the same cell or out of reach.
    std::vector<StepDirection> route(GridCell from, GridCell to) const;

private:
    int indexOf(GridCell cell) const;
    bool isWalkable(GridCell cell) const;

    int m_columns = 0;
    int m_rows = 0;
    std::vector<bool> m_walkable;
    std::vector<GridCell> m_reached;
};

} // namespace gloomveil::load
