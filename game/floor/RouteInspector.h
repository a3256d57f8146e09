#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "game/floor/AStarSearch.h"
#include "game/floor/MapSearchNode.h"

namespace Qv {

// Decides the route of a walk over a floor's terrain grid: a search to a walkable destination,
// or, when the destination is blocked by an object, to the nearest reachable cell beside it.
class RouteInspector {
public:
    explicit RouteInspector(AStarLookup lookup = AStarLookup::CellIndex) : lookup_(lookup) {}

    // The route from `from` to `to` (addresses: column, row) over a copy of `grid` (width ×
    // height values), as cell indexes. A route holding only `from`'s index means "stay and face
    // `to`"; an empty one means no way there. `objectId` is the object standing on `to`
    // (negative for none).
    std::vector<int> inspectRoute(const std::vector<int>& grid, int width, int height,
                                  int objectId, engine::Point from, engine::Point to) const;

private:
    std::vector<int> inspectRoute(const TerrainMap& map, int objectId, MapSearchNode start,
                                  MapSearchNode goal, bool tryNeighbours) const;

    AStarLookup lookup_;
};

}  // namespace Qv
