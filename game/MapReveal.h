#pragma once

#include "WorldMap.h"

namespace gloomveil {

class MapView;
struct WorldState;

/// `RevealMapAroundPlayer`: reveals the cells around the player's grid cell,
/// then draws the people in view. The world changes whether or not the game
/// screen is loaded; the view, when there, draws just the cells that changed.
void revealMapAroundPlayer(WorldState& world, GridCell cell, MapView* view);

/// `CreateMap`: the same around the player's own cell.
void CreateMap(WorldState& world, MapView* view);

} // namespace gloomveil
