#pragma once

#include <optional>
#include <vector>

namespace Qv {

// The fixed size and blocks of each floor of the tower, as the floor classes set them.
struct FloorLayout {
    int floor = 0;
    int width = 0;
    int height = 0;
    std::vector<int> blockIds;

    // The layout of a floor, or nothing for a floor number the tower does not have.
    static std::optional<FloorLayout> of(int floor);
    // The floor a block belongs to, or nothing.
    static std::optional<FloorLayout> ofBlock(int blockId);
};

}  // namespace Qv
