#pragma once

#include <vector>

#include "game/floor/AStarSearch.h"
#include "game/floor/TerrainMap.h"

namespace Qv {

// One state of a route search: a cell (x column, y row) of the terrain grid.
struct MapSearchNode {
    using Map = TerrainMap;

    int x = 0;
    int y = 0;

    // The route from `start` to `goal` over a copy of `grid` (width × height values, 1 =
    // walkable), as cell indexes from the first step after the start up to the goal; empty
    // when there is none.
    static std::vector<int> exec(const std::vector<int>& grid, int width, int height,
                                 MapSearchNode start, MapSearchNode goal,
                                 AStarLookup lookup = AStarLookup::CellIndex);
    // The same search over a map already copied.
    static std::vector<int> exec(const TerrainMap& map, MapSearchNode start, MapSearchNode goal,
                                 AStarLookup lookup = AStarLookup::CellIndex);

    // Whether both states name the same cell.
    bool IsSameState(const MapSearchNode& other) const { return x == other.x && y == other.y; }
    // Whether this is the goal's cell.
    bool IsGoal(const MapSearchNode& goal) const { return IsSameState(goal); }
    // The signed sum (x − goal.x) + (y − goal.y): never above the steps left, and negative
    // above and left of the goal.
    float GoalDistanceEstimate(const MapSearchNode& goal) const;
    // The cost of stepping from this cell to `successor`: 1 when this cell is walkable, 9 when
    // it holds 0 (a start cell under a blocking person).
    float GetCost(const MapSearchNode& successor, const TerrainMap& map) const;
    // Adds the neighbours left, up, right and down that hold exactly 1, except `parent`.
    void GetSuccessors(AStarSearch<MapSearchNode>& search, const MapSearchNode* parent,
                       const TerrainMap& map) const;
    // The cell's index on the map, or −1 outside it.
    int cellIndex(const TerrainMap& map) const;
};

}  // namespace Qv
