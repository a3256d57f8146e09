// Floor three's areas and arrival, on the fixture floor of this folder: open cells, the hero
// at (13, 25) in the bottom area.
#include <gtest/gtest.h>

#include "FloorScene.h"
#include "game/floor/GameFloor3.h"
#include "game/floor/SpriteAbstract.h"

namespace {

class Floor3Test : public FloorScene {};

struct TransferStep {
    engine::Vec2 address;
    int block;  // the block current afterwards
    engine::Vec2 scroll;
};

}  // namespace

TEST_F(Floor3Test, TheTransferTableScrollsBetweenTheFiveAreas) {
    showFloor(3, 2);
    ASSERT_EQ(floor().getCurrentBlockId(), 6);
    const std::vector<TransferStep> steps = {
        {{13, 20}, 7, {0, -320}},   // block 6: any transfer point leads up
        {{9, 15}, 8, {288, 0}},     // block 7: left
        {{18, 16}, 7, {-288, 0}},   // block 8: any transfer point leads back
        {{18, 16}, 9, {-288, 0}},   // block 7: right
        {{9, 16}, 7, {288, 0}},     // block 9: any transfer point leads back
        {{14, 10}, 10, {0, -320}},  // block 7: up
        {{13, 20}, 7, {0, 320}},    // block 10: any transfer point leads back
        {{14, 20}, 6, {0, 320}},    // block 7: down
        {{5, 5}, 6, {0, 0}},        // no transfer point: nothing
    };
    for (const TransferStep& step : steps) {
        SCOPED_TRACE(testing::Message() << "to (" << step.address.x << ", " << step.address.y << ")");
        const engine::Vec2 before = floor().getPosition();
        floor().transfer(step.address);
        EXPECT_EQ(floor().getCurrentBlockId(), step.block);
        harness->advance(0.55);
        EXPECT_EQ(floor().getPosition() - before, step.scroll);
    }
    EXPECT_EQ(transfers, (std::vector<int>{7, 8, 7, 9, 7, 10, 7, 6}));
}

// The hall of the bottom area is open and holds only the hero, who gets a statue too.
TEST_F(Floor3Test, StatuesFillTheHallOfTheBottomArea) {
    showFloor(3, 2);
    const size_t before = floor().getChildrenCount();
    floor().runSpecificEffect(3, 0);
    ASSERT_EQ(floor().getChildrenCount(), before + 8 * 7);
    const auto& children = floor().getChildren();
    EXPECT_EQ(children[before]->getPosition(), floor().addressToRealPoint({10, 22}));
    EXPECT_EQ(children[before + 1]->getPosition(), floor().addressToRealPoint({10, 23}));
    EXPECT_EQ(children.back()->getPosition(), floor().addressToRealPoint({17, 28}));
}

TEST_F(Floor3Test, FromFloorTwoTheHeroArrivesInTheBottomArea) {
    showFloor(3, 2);
    EXPECT_NE(dynamic_cast<Qv::GameFloor3*>(&floor()), nullptr);
    EXPECT_EQ(floor().getCurrentBlockId(), 6);
    EXPECT_EQ(floor().getPosition(), engine::Vec2(-288, 640));
    EXPECT_EQ(record(0).address, engine::Vec2(13, 25));
}

TEST_F(Floor3Test, FromFloorFourTheHeroArrivesInTheCentreArea) {
    showFloor(3, 4);
    EXPECT_EQ(floor().getCurrentBlockId(), 7);
    EXPECT_EQ(floor().getPosition(), engine::Vec2(-288, 320));
    EXPECT_EQ(record(0).address, engine::Vec2(13, 17));
    EXPECT_EQ(floor().getTerrainValueAt({13, 17}), 0);  // the hero blocks its new cell
    EXPECT_EQ(floor().getTerrainValueAt({13, 25}), 1);  // and no longer its old one
    const engine::Vec2 shown = floor().getObjectSprite(0)->getPosition();
    EXPECT_EQ(shown, floor().addressToRealPoint({13, 17}));
}
