#pragma once

#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "game/floor/Facing.h"
#include "game/floor/GameObjectDef.h"

namespace Qv {

// The model of a floor without its pictures: the grid size, the terrain (walkable 1 or blocked
// 0, row by row) and the records of the placed objects, with the address arithmetic and the
// look-ups the floor, its walks and its scripts share. Addresses are (column, row), row 0 at
// the top.
class FloorGrid {
public:
    static constexpr int walkable = 1;
    static constexpr int blocked = 0;

    engine::Size size;
    std::vector<int> terrain;
    std::vector<GameObjectDef> records;

    // column + row × width.
    int addressToIndex(engine::Vec2 address) const;
    // (index mod width, ⌊index ÷ width⌋).
    engine::Vec2 indexToAddress(int index) const;
    // Whether the address is a cell of the grid.
    bool isInsideGrid(engine::Vec2 address) const;
    static bool isSameAddress(engine::Vec2 a, engine::Vec2 b);
    // Whether the cells share an edge.
    static bool isNeighbourAddress(engine::Vec2 a, engine::Vec2 b);
    // Down when `to` is on a larger row, up on a smaller row, else right on a larger column, left
    // on a smaller column; facingNone for the same cell.
    static Facing directionBetween(engine::Vec2 from, engine::Vec2 to);

    // The terrain value of a cell; blocked outside the grid or the terrain.
    int getTerrainValueAt(engine::Vec2 address) const;
    // Writes a terrain value; addresses outside the grid are ignored.
    void setTerrainValueAt(engine::Vec2 address, int value);

    // The record of the first placed object with the id, or null.
    GameObjectDef* findRecord(int objectId);
    const GameObjectDef* findRecord(int objectId) const;
    // A copy of what stands at the address, `heroId` left out: the first record with a positive
    // event, else the last match, else a fresh record (objectId −1, event 0).
    GameObjectDef recordAt(engine::Vec2 address, int heroId) const;
    // Takes the first record with the id off the list (its blocked cell becomes walkable).
    std::optional<GameObjectDef> removeRecord(int objectId);

    // The route of object `objectId` from one cell to another over `grid` (see RouteInspector).
    std::vector<int> inspectRoute(const std::vector<int>& grid, int objectId, engine::Vec2 from,
                                  engine::Vec2 to) const;
};

}  // namespace Qv
