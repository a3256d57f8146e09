/*
 * Looks up the floor sizes and block lists in one constant table, by floor number or by block id,
 * and returns a copy of the row found.
 */
#include "tools/contentcheck/FloorLayout.h"

#include <algorithm>

namespace Qv {

namespace {

// Block ids 1 to 12 each appear once, so ofBlock has one answer at most: block 7 gives floor 3.
const std::vector<FloorLayout>& floors() {
    static const std::vector<FloorLayout> layouts = {
        {1, 10, 12, {1}},
        {2, 28, 22, {2, 3, 4, 5}},
        {3, 28, 31, {6, 7, 8, 9, 10}},
        {4, 10, 22, {11, 12}},
    };
    return layouts;
}

}  // namespace

std::optional<FloorLayout> FloorLayout::of(int floor) {
    for (const FloorLayout& layout : floors())
        if (layout.floor == floor) return layout;
    return std::nullopt;
}

std::optional<FloorLayout> FloorLayout::ofBlock(int blockId) {
    for (const FloorLayout& layout : floors())
        if (std::find(layout.blockIds.begin(), layout.blockIds.end(), blockId) != layout.blockIds.end()) return layout;
    return std::nullopt;
}

}  // namespace Qv
