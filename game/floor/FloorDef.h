#pragma once

#include <vector>

namespace Qv {

// What a floor file gives for a grid of a known size.
struct FloorDef {
    // One value per cell in index order (column + row × width): 1 walkable, anything else
    // blocked. Always exactly width × height values.
    std::vector<int> terrain;
    // Tile numbers by row from the top, then by column from the left: 0 no tile, v the tile
    // "field_<v>.png". Rows may be shorter than the grid is wide; nothing lies outside it.
    std::vector<std::vector<int>> image;
};

}  // namespace Qv
