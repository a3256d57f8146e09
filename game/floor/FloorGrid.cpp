/*
 * Keeps the address arithmetic, terrain and object records of a floor consistent. Addresses are
 * float pairs holding whole cell numbers, and terrain is a flat row-by-row list reached through
 * addressToIndex. Terrain access checks the bounds itself, so callers may probe beyond the edge.
 * Removing a record can also change the terrain.
 */
#include "game/floor/FloorGrid.h"

#include <algorithm>
#include <cmath>

#include "game/floor/RouteInspector.h"

namespace Qv {

int FloorGrid::addressToIndex(engine::Vec2 address) const {
    // There is no bounds check: at width 10, (12, 0) gives 12, the same index as (2, 1). Test with
    // isInsideGrid first.
    return static_cast<int>(address.x) + static_cast<int>(address.y) * static_cast<int>(size.width);
}

engine::Vec2 FloorGrid::indexToAddress(int index) const {
    // At least 1, so a grid without a size does not divide by zero. At width 10, index 23 gives
    // (3, 2).
    const int width = std::max(static_cast<int>(size.width), 1);
    return {static_cast<float>(index % width), std::floor(static_cast<float>(index) / static_cast<float>(width))};
}

bool FloorGrid::isInsideGrid(engine::Vec2 address) const {
    return address.x >= 0 && address.y >= 0 && address.x < size.width && address.y < size.height;
}

bool FloorGrid::isSameAddress(engine::Vec2 a, engine::Vec2 b) { return a.x == b.x && a.y == b.y; }

bool FloorGrid::isNeighbourAddress(engine::Vec2 a, engine::Vec2 b) {
    // A difference of exactly 1 on one axis and 0 on the other, which rules out diagonals and the
    // cell itself.
    return (a.x == b.x && std::fabs(a.y - b.y) == 1) || (a.y == b.y && std::fabs(a.x - b.x) == 1);
}

Facing FloorGrid::directionBetween(engine::Vec2 from, engine::Vec2 to) {
    // Rows are tested before columns, so a diagonal counts as vertical: from (2, 2) to (5, 3) is
    // down.
    if (to.y > from.y) return facingDown;
    if (to.y < from.y) return facingUp;
    if (to.x > from.x) return facingRight;
    if (to.x < from.x) return facingLeft;
    return facingNone;
}

int FloorGrid::getTerrainValueAt(engine::Vec2 address) const {
    if (!isInsideGrid(address)) return blocked;
    const auto index = static_cast<size_t>(addressToIndex(address));
    // The terrain is a public list that may be shorter than the size promises, hence this second
    // check.
    return index < terrain.size() ? terrain[index] : blocked;
}

void FloorGrid::setTerrainValueAt(engine::Vec2 address, int value) {
    if (!isInsideGrid(address)) return;
    const auto index = static_cast<size_t>(addressToIndex(address));
    if (index < terrain.size()) terrain[index] = value;
}

GameObjectDef* FloorGrid::findRecord(int objectId) {
    const auto found = std::find_if(records.begin(), records.end(),
                                    [objectId](const GameObjectDef& record) { return record.objectId == objectId; });
    // Points into the records vector, so it is no longer valid once records are added or removed.
    return found == records.end() ? nullptr : &*found;
}

const GameObjectDef* FloorGrid::findRecord(int objectId) const {
    // The cast is sound because the search changes nothing and the result goes back as const.
    return const_cast<FloorGrid*>(this)->findRecord(objectId);
}

GameObjectDef FloorGrid::recordAt(engine::Vec2 address, int heroId) const {
    const GameObjectDef* lastMatch = nullptr;
    for (const GameObjectDef& record : records) {
        if (record.objectId == heroId || !isSameAddress(record.address, address)) continue;
        // A record with an event ends the search, while matches without one overwrite each other.
        // Events 0, 5, 7 on a cell give the record with 5; events 0, 0 give the second.
        if (record.eventId > 0) return record;
        lastMatch = &record;
    }
    return lastMatch ? *lastMatch : GameObjectDef{};
}

std::optional<GameObjectDef> FloorGrid::removeRecord(int objectId) {
    const GameObjectDef* found = findRecord(objectId);
    if (found == nullptr) return std::nullopt;
    // Copied before the erase, since found points into the vector and would then refer to another
    // record or past the end.
    const GameObjectDef record = *found;
    records.erase(records.begin() + (found - records.data()));
    if (!record.passibility) setTerrainValueAt(record.address, walkable);
    return record;
}

std::vector<int> FloorGrid::inspectRoute(const std::vector<int>& grid, int objectId, engine::Vec2 from,
                                         engine::Vec2 to) const {
    // Plans over the grid passed in, not the terrain member, so a caller can supply an altered
    // copy; only the dimensions come from this object.
    return RouteInspector().inspectRoute(grid, static_cast<int>(size.width), static_cast<int>(size.height), objectId,
                                         from, to);
}

}  // namespace Qv
