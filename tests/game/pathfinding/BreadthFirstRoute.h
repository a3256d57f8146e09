#pragma once

#include <algorithm>
#include <deque>
#include <vector>

// A plain breadth-first search over the four edge neighbours, entering only cells that hold 1:
// the shortest route from `start` to `goal` as cell indexes after the start, or empty. The
// independent reference for route lengths, and the baseline the A* search is measured against.
inline std::vector<int> breadthFirstRoute(const std::vector<int>& grid, int width, int height,
                                          int start, int goal) {
    std::vector<int> cameFrom(grid.size(), -1);
    std::deque<int> frontier{start};
    cameFrom[static_cast<size_t>(start)] = start;
    while (!frontier.empty() && cameFrom[static_cast<size_t>(goal)] < 0) {
        const int cell = frontier.front();
        frontier.pop_front();
        const int x = cell % width;
        const int y = cell / width;
        const int neighbours[][2] = {{x - 1, y}, {x, y - 1}, {x + 1, y}, {x, y + 1}};
        for (const auto& [nx, ny] : neighbours) {
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            const int next = nx + ny * width;
            if (grid[static_cast<size_t>(next)] != 1 || cameFrom[static_cast<size_t>(next)] >= 0)
                continue;
            cameFrom[static_cast<size_t>(next)] = cell;
            frontier.push_back(next);
        }
    }
    std::vector<int> route;
    if (start == goal || cameFrom[static_cast<size_t>(goal)] < 0) return route;
    for (int cell = goal; cell != start; cell = cameFrom[static_cast<size_t>(cell)])
        route.push_back(cell);
    std::reverse(route.begin(), route.end());
    return route;
}
