/*
 * Runs a grid search from one cell to another and turns the solution into cell indexes. exec steps
 * the search until it leaves the Searching state, and the other methods supply the estimate, the
 * step cost and the successors it works with. The map is only read, so one copy can serve several
 * searches.
 */
#include "game/floor/MapSearchNode.h"

namespace Qv {

std::vector<int> MapSearchNode::exec(const std::vector<int>& grid, int width, int height,
                                     MapSearchNode start, MapSearchNode goal, AStarLookup lookup) {
    return exec(TerrainMap(grid, width, height), start, goal, lookup);
}

std::vector<int> MapSearchNode::exec(const TerrainMap& map, MapSearchNode start,
                                     MapSearchNode goal, AStarLookup lookup) {
    using Search = AStarSearch<MapSearchNode>;
    Search search(map, lookup);
    search.SetStartAndGoalStates(start, goal);
    auto state = Search::State::Searching;
    while (state == Search::State::Searching) state = search.SearchStep();

    std::vector<int> route;
    // Any end other than Succeeded gives an empty route, the sign for no way.
    if (state != Search::State::Succeeded) return route;
    for (const MapSearchNode& node : search.GetSolution())
        route.push_back(map.indexOf(node.x, node.y));
    return route;
}

// From (2, 5) to goal (4, 4) this gives -2 + 1 = -1, while 3 steps remain. One step changes the
// sum by 1 and costs at least 1, so the estimate never drops faster than the cost grows.
float MapSearchNode::GoalDistanceEstimate(const MapSearchNode& goal) const {
    const float dx = static_cast<float>(x) - static_cast<float>(goal.x);
    const float dy = static_cast<float>(y) - static_cast<float>(goal.y);
    return dx + dy;
}

float MapSearchNode::GetCost(const MapSearchNode&, const TerrainMap& map) const {
    return map.valueAt(x, y) != 0 ? 1.0f : 9.0f;
}

void MapSearchNode::GetSuccessors(AStarSearch<MapSearchNode>& search, const MapSearchNode* parent,
                                  const TerrainMap& map) const {
    const MapSearchNode neighbours[] = {{x - 1, y}, {x, y - 1}, {x + 1, y}, {x, y + 1}};
    for (const MapSearchNode& neighbour : neighbours) {
        // Cells outside the grid read as 0, so this test is also the bounds check.
        if (map.valueAt(neighbour.x, neighbour.y) != 1) continue;
        if (parent && parent->IsSameState(neighbour)) continue;
        search.AddSuccessor(neighbour);
    }
}

// The range check comes first because indexOf does none: on a grid 10 wide, (-1, 1) would give 9,
// the index of a real cell.
int MapSearchNode::cellIndex(const TerrainMap& map) const {
    return map.contains(x, y) ? map.indexOf(x, y) : -1;
}

}  // namespace Qv
