/*
 * Takes over the cell values and makes size and storage agree, so every cell that contains accepts
 * has a value.
 */
#include "game/floor/TerrainMap.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Qv {

// A negative width or height becomes 0, which leaves a grid where no cell is inside.
TerrainMap::TerrainMap(std::vector<int> cells, int width, int height)
    : cells_(std::move(cells)), width_(std::max(width, 0)), height_(std::max(height, 0)) {
    if (cells_.size() < static_cast<std::size_t>(cellCount()))
        cells_.resize(static_cast<std::size_t>(cellCount()), 0);
}

}  // namespace Qv
