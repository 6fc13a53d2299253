/*
 * Reveals the map around a grid cell and draws the change. The world is updated even when the view
 * is null; only a non-null view draws the revealed cells' codes and then the people markers over
 * them.
 */
#include "MapReveal.h"

#include "MapView.h"
#include "WorldState.h"

namespace gloomveil {

void revealMapAroundPlayer(WorldState& world, GridCell cell, MapView* view) {
    const std::vector<GridCell> revealed = world.Map.revealAroundPlayer(cell);
    const std::vector<CellDraw> markers = world.InView.DrawPeopleInView(world.Map);
    if (!view)
        return;
    view->drawCodesOf(revealed);
    view->draw(markers);
}

void CreateMap(WorldState& world, MapView* view) {
    revealMapAroundPlayer(world, gridCellOf({world.PlayerX, world.PlayerY}), view);
}

} // namespace gloomveil
