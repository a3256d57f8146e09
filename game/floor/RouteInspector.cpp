/*
 * Chooses between searching, staying put and trying the cells beside a blocked destination. The
 * public overload copies the grid once, and the private one works on that copy, calling itself for
 * each of the four cells beside the goal when the goal itself cannot be entered. The result is
 * empty, the start index alone, or the steps after the start.
 */
#include "game/floor/RouteInspector.h"

#include "game/floor/TerrainMap.h"

namespace Qv {

namespace {

// The casts drop any fraction, so (2.7, 3.0) becomes cell (2, 3).
MapSearchNode cellOf(engine::Point address) {
    return {static_cast<int>(address.x), static_cast<int>(address.y)};
}

// Cells that touch only at a corner do not count as neighbours.
bool isNeighbour(MapSearchNode a, MapSearchNode b) {
    return (a.x == b.x && (a.y - b.y == 1 || b.y - a.y == 1)) ||
           (a.y == b.y && (a.x - b.x == 1 || b.x - a.x == 1));
}

}  // namespace

std::vector<int> RouteInspector::inspectRoute(const std::vector<int>& grid, int width, int height,
                                              int objectId, engine::Point from,
                                              engine::Point to) const {
    return inspectRoute(TerrainMap(grid, width, height), objectId, cellOf(from), cellOf(to), true);
}

std::vector<int> RouteInspector::inspectRoute(const TerrainMap& map, int objectId,
                                              MapSearchNode start, MapSearchNode goal,
                                              bool tryNeighbours) const {
    const int startIndex = map.indexOf(start.x, start.y);
    if (start.IsSameState(goal)) return {startIndex};
    if (map.valueAt(goal.x, goal.y) != 0) return MapSearchNode::exec(map, start, goal, lookup_);
    // Reached only for a blocked goal, so a walkable neighbour is still walked to. On a grid 10
    // wide, start (2, 3) beside a blocked (3, 3) gives {32}.
    if (objectId < 0 || isNeighbour(start, goal)) return {startIndex};
    if (!tryNeighbours) return {};

    // Below, above, left, right: on equal length the earlier one is kept.
    const MapSearchNode besides[] = {
        {goal.x, goal.y + 1}, {goal.x, goal.y - 1}, {goal.x - 1, goal.y}, {goal.x + 1, goal.y}};
    std::vector<int> best;
    for (MapSearchNode beside : besides) {
        // Passing false keeps the recursion one level deep: a blocked cell beside the goal does
        // not make its own neighbours be tried.
        std::vector<int> route = inspectRoute(map, objectId, start, beside, false);
        // A blocked cell that touches the start answers with the start index alone, which is no
        // route to the goal's side and is skipped like an empty one.
        if (route.empty() || route.front() == startIndex) continue;
        if (best.empty() || route.size() < best.size()) best = std::move(route);
    }
    return best;
}

}  // namespace Qv
