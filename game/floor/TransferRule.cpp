/*
 * Finds the transfer rule for a block and an address by scanning the table in order. The first
 * match wins, so row order matters when two rows of a block cover the same address. The result
 * points into the table and is valid only while the table is unchanged.
 */
#include "game/floor/TransferRule.h"

#include <algorithm>

namespace Qv {

namespace {

// Coordinates are compared exactly, so (3.5, 2) does not match (3, 2).
bool contains(const std::vector<engine::Vec2>& addresses, engine::Vec2 address) {
    return std::any_of(addresses.begin(), addresses.end(),
                       [address](engine::Vec2 listed) { return listed.x == address.x && listed.y == address.y; });
}

}  // namespace

const TransferRule* TransferRule::find(const std::vector<TransferRule>& table, int currentBlock, engine::Vec2 address,
                                       const std::vector<engine::Point>& transferPoints) {
    for (const TransferRule& rule : table) {
        if (rule.block != currentBlock) continue;
        if (contains(rule.addresses.empty() ? transferPoints : rule.addresses, address)) return &rule;
    }
    return nullptr;
}

}  // namespace Qv
