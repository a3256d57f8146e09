/*
 * Finds the walkable cells of a floor with a breadth-first search that runs entirely in the
 * constructor. Blocking objects are first written into a private copy of the terrain, then the
 * search spreads from the hero's cell, and the query methods only read the result. Without a hero
 * nothing is reached and every query answers false.
 */
#include "tools/contentcheck/FloorReach.h"

#include <deque>

namespace Qv {

FloorReach::FloorReach(int width, int height, std::vector<int> terrain, const std::vector<ObjectRecord>& objects,
                       const std::set<int>& openedObjects)
    : width(width), height(height), reached(static_cast<size_t>(width * height), false) {
    // Pads a short list with 0 or cuts a long one, so that any cell inside the grid has a terrain
    // value.
    terrain.resize(reached.size(), 0);
    const auto inside = [&](int column, int row) { return column >= 0 && row >= 0 && column < width && row < height; };
    const auto index = [&](int column, int row) { return static_cast<size_t>(column + row * width); };

    const ObjectRecord* hero = nullptr;
    for (const ObjectRecord& object : objects) {
        if (!object.initialize || !inside(object.column, object.row)) continue;
        if (object.objectId == 0 && hero == nullptr) hero = &object;
        // Only the value 1 is walkable, so 0 closes the cell; this has to be finished before the
        // search begins.
        if (object.objectId != 0 && !object.passable && openedObjects.count(object.objectId) == 0)
            terrain[index(object.column, object.row)] = 0;
    }
    if (hero == nullptr) return;
    start = true;

    std::deque<std::pair<int, int>> open{{hero->column, hero->row}};
    // The starting cell counts as reached whatever its terrain value.
    reached[index(hero->column, hero->row)] = true;
    while (!open.empty()) {
        const auto [column, row] = open.front();
        open.pop_front();
        static constexpr int neighbours[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        for (const auto& step : neighbours) {
            const int c = column + step[0];
            const int r = row + step[1];
            if (!inside(c, r) || reached[index(c, r)] || terrain[index(c, r)] != 1) continue;
            // Marking a cell when it is queued, not when it is taken out, keeps it from being
            // queued twice.
            reached[index(c, r)] = true;
            open.emplace_back(c, r);
        }
    }
}

bool FloorReach::canStandOn(int column, int row) const {
    // Cells off the grid answer false, which lets canReach ask about neighbours beyond the edge.
    if (column < 0 || row < 0 || column >= width || row >= height) return false;
    return reached[static_cast<size_t>(column + row * width)];
}

bool FloorReach::canReach(int column, int row) const {
    return canStandOn(column, row) || canStandOn(column - 1, row) || canStandOn(column + 1, row) ||
           canStandOn(column, row - 1) || canStandOn(column, row + 1);
}

}  // namespace Qv
