#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace Qv {

// One row of a floor's transfer table: in block `block`, a hero reaching one of `addresses`
// (or, when the list is empty, any transfer point of the floor) scrolls the floor by `scroll`
// and makes `nextBlock` current.
struct TransferRule {
    int block = 0;
    std::vector<engine::Vec2> addresses;
    engine::Vec2 scroll;
    int nextBlock = 0;

    // The first rule of the table for the current block and the address, or null. An empty
    // address list matches only the floor's transfer points.
    static const TransferRule* find(const std::vector<TransferRule>& table, int currentBlock, engine::Vec2 address,
                                    const std::vector<engine::Point>& transferPoints);
};

}  // namespace Qv
