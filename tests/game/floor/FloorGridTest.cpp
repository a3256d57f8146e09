// The floor's model alone: no director, no pictures.
#include <gtest/gtest.h>

#include "game/floor/FloorGrid.h"

namespace {

using Qv::FloorGrid;
using Qv::GameObjectDef;

GameObjectDef record(int objectId, int eventId, engine::Vec2 address, bool passable) {
    // Fields not set here keep the defaults of GameObjectDef.
    GameObjectDef def;
    def.objectId = objectId;
    def.eventId = eventId;
    def.address = address;
    def.passibility = passable;
    return def;
}

// A 4 × 3 grid, open but for the wall at (1, 1).
FloorGrid smallGrid() {
    FloorGrid grid;
    grid.size = {4, 3};
    // The cells are listed row by row, so the 0 at index 5 is column 1 of row 1: 1 × 4 + 1.
    grid.terrain = {1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1};
    return grid;
}

TEST(FloorGrid, AddressesIndicesAndDirectionsFollowTheGrid) {
    const FloorGrid grid = smallGrid();
    // The index is y × width + x without a range check: (4, 0) gives 4, which is also the index of
    // (0, 1). Whether a cell is inside must therefore be asked of the address, and terrain outside
    // the grid reads as 0.
    const struct {
        engine::Vec2 address;
        int index;
        bool inside;
        int terrain;
    } cells[] = {
        {{0, 0}, 0, true, 1}, {{3, 0}, 3, true, 1}, {{1, 1}, 5, true, 0},  {{3, 2}, 11, true, 1},
        {{4, 0}, 4, false, 0}, {{0, 3}, 12, false, 0}, {{-1, 0}, -1, false, 0},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.index);
        EXPECT_EQ(grid.addressToIndex(cell.address), cell.index);
        EXPECT_EQ(grid.isInsideGrid(cell.address), cell.inside);
        EXPECT_EQ(grid.getTerrainValueAt(cell.address), cell.terrain);
        // Outside cells have no way back from their index: 4 would return (0, 1), not (4, 0).
        if (cell.inside) {
            EXPECT_EQ(grid.indexToAddress(cell.index), cell.address);
        }
    }
    EXPECT_EQ(FloorGrid::directionBetween({1, 1}, {1, 2}), Qv::facingDown);
    // (0, 0) differs on both axes; the vertical difference decides.
    EXPECT_EQ(FloorGrid::directionBetween({1, 1}, {0, 0}), Qv::facingUp);
    EXPECT_EQ(FloorGrid::directionBetween({1, 1}, {2, 1}), Qv::facingRight);
    EXPECT_EQ(FloorGrid::directionBetween({1, 1}, {0, 1}), Qv::facingLeft);
    EXPECT_EQ(FloorGrid::directionBetween({1, 1}, {1, 1}), Qv::facingNone);
    EXPECT_TRUE(FloorGrid::isNeighbourAddress({1, 1}, {1, 2}));
    EXPECT_FALSE(FloorGrid::isNeighbourAddress({1, 1}, {2, 2}));
}

TEST(FloorGrid, TheThingAtACellIsItsFirstEventElseItsLastObjectAndNeverTheHero) {
    FloorGrid grid = smallGrid();
    grid.records = {record(0, 0, {2, 2}, false), record(5, 0, {2, 2}, true), record(6, 0, {2, 2}, true),
                    record(7, 0, {0, 2}, true), record(8, 12, {0, 2}, true), record(9, 13, {0, 2}, true)};
    // Neither 5 nor 6 has an event, so the later one wins. The hero's id, 0, is the second
    // argument and leaves record 0 out.
    EXPECT_EQ(grid.recordAt({2, 2}, 0).objectId, 6);
    // Objects 8 and 9 both have events; the first of them wins, also over the plain object 7
    // listed before it.
    EXPECT_EQ(grid.recordAt({0, 2}, 0).objectId, 8);
    EXPECT_EQ(grid.recordAt({3, 0}, 0).objectId, -1);
    EXPECT_EQ(grid.recordAt({3, 0}, 0).eventId, 0);
    // A lookup by id ignores events and finds 7 on the cell where the lookup by address gives 8.
    ASSERT_NE(grid.findRecord(7), nullptr);
    EXPECT_EQ(grid.findRecord(7)->address, engine::Vec2(0, 2));
    EXPECT_EQ(grid.findRecord(4), nullptr);
}

TEST(FloorGrid, RemovingABlockingRecordOpensItsCellAndRoutesGoAroundWalls) {
    FloorGrid grid = smallGrid();
    grid.records = {record(0, 0, {0, 1}, false), record(3, 3, {2, 1}, false)};
    grid.setTerrainValueAt({2, 1}, FloorGrid::blocked);
    grid.setTerrainValueAt({9, 9}, FloorGrid::blocked);  // outside: ignored

    // The five steps are (0, 0), (1, 0), (2, 0), (3, 0) and (3, 1), or the same through row 2; the
    // start is not counted. The straight way would take three.
    EXPECT_EQ(grid.inspectRoute(grid.terrain, -1, {0, 1}, {3, 1}).size(), 5u);  // round the wall and the chest
    ASSERT_TRUE(grid.removeRecord(3).has_value());
    EXPECT_EQ(grid.getTerrainValueAt({2, 1}), FloorGrid::walkable);
    // A second removal finds nothing, returns an empty result and leaves the hero's record in
    // place.
    EXPECT_FALSE(grid.removeRecord(3).has_value());
    EXPECT_EQ(grid.records.size(), 1u);
}

}  // namespace
