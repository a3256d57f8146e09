#include <string>
#include <vector>

#include "FloorTest.h"

namespace Qv::testing {
namespace {

using FloorTapTest = FloorTest;
using MoveRequest = RecordingBlock::MoveRequest;

const std::vector<MoveRequest>& requests() { return RecordingBlock::record().moveRequests; }

TEST_F(FloorTapTest, TapsAskTheCurrentBlockToWalkTheHeroThereWithTheEventFound) {
    struct Case {
        const char* name;
        engine::Vec2 address;
        int eventId;
    };
    const std::vector<Case> cases = {
        {"the chest behind the wall", {5, 3}, 12},
        {"an empty walkable cell", {7, 7}, 0},
        {"the hero's own cell", {3, 3}, 0},
        {"a wall far away: the hero only turns", {6, 2}, 0},
        {"a record that is never drawn", {9, 7}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingBlock::record() = {};
        harness->tap(cellCentre(c.address));
        ASSERT_EQ(requests().size(), 1u);
        EXPECT_EQ(requests()[0].blockId, FixtureFloor::firstBlock);
        EXPECT_EQ(requests()[0].address, c.address);
        EXPECT_EQ(requests()[0].objectId, hero);
        EXPECT_EQ(requests()[0].eventId, c.eventId);
    }
    // The floor itself never moves the hero on a tap.
    EXPECT_EQ(record(hero).address, engine::Vec2(3, 3));
}

TEST_F(FloorTapTest, TapsThatFindNoWayOrLieOutsideAreIgnored) {
    struct Case {
        const char* name;
        engine::Point point;
    };
    // Wall in the corner cell (0, 0): the chest and the rug, made blocking, close it off.
    floor().changeObjectAddressWithObjectId(chest, {1, 0});
    floor().changeObjectAddressWithObjectId(rug, {0, 1});
    floor().changeObjectPassibilityWithObjectId(rug, false);
    const std::vector<Case> cases = {
        {"an unreachable walkable cell", cellCentre({0, 0})},
        {"above the band", {100, 450}},
        {"below the band", {100, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness->tap(c.point);
        EXPECT_TRUE(requests().empty());
    }
    // Scrolled so far that the right edge of the screen lies beyond the last column.
    floor().setPosition(-352, 0);
    harness->tap({310, cellCentre({0, 5}).y});
    EXPECT_TRUE(requests().empty());
}

TEST_F(FloorTapTest, TapOnAScrolledLayerFloorsEachQuotient) {
    floor().setPosition(-288, 0);
    harness->tap({10, cellCentre({0, 5}).y});
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].address, engine::Vec2(9, 5));
    // Part of a cell scrolled away still counts whole cells on both sides.
    EXPECT_EQ(fixtureFloor().touchedAddress({31, 439}), engine::Vec2(9, 0));
    floor().setPosition(-300, 20);
    EXPECT_EQ(fixtureFloor().touchedAddress({10, 439}), engine::Vec2(10, 0));
}

TEST_F(FloorTapTest, TapsDuringATransferScrollOrAWalkAreIgnored) {
    floor().transfer(FixtureFloor::transferPoint);
    harness->tap(cellCentre({7, 7}));
    EXPECT_TRUE(requests().empty());
    harness->advance(0.5);
    EXPECT_FALSE(floor().isTransferring());
    harness->tap(cellCentre({12, 7}));
    ASSERT_EQ(requests().size(), 1u);
    EXPECT_EQ(requests()[0].blockId, FixtureFloor::secondBlock);
    EXPECT_EQ(requests()[0].address, engine::Vec2(12, 7));

    floor().moveTo(hero, {3, 8});
    harness->tap(cellCentre({12, 8}));
    EXPECT_EQ(requests().size(), 1u);
    harness->advance(0.4);
    harness->tap(cellCentre({12, 8}));
    EXPECT_EQ(requests().size(), 2u);
}

TEST_F(FloorTapTest, TransferScrollsHalfASecondAndReportsAtOnce) {
    // A walk transfers when its target stays walkable once the walk has started: the hero must
    // not block its cell.
    floor().changeObjectPassibilityWithObjectId(hero, true);
    floor().moveTo(hero, FixtureFloor::transferPoint);
    // Reported when the walk starts, while the scroll runs.
    EXPECT_EQ(transferedBlocks, std::vector<int>{FixtureFloor::secondBlock});
    EXPECT_EQ(scrollRunningAtTransfer, std::vector<bool>{true});
    EXPECT_EQ(floor().getCurrentBlockId(), FixtureFloor::secondBlock);
    harness->advance(0.25);
    EXPECT_NEAR(floor().getPositionX(), -144, 0.01);
    harness->advance(0.25);
    EXPECT_EQ(floor().getPosition(), engine::Point(-288, 0));
    EXPECT_FALSE(floor().isTransferring());
    // The walk ends on the transfer point and reports to the new block.
    harness->advance(0.5);
    EXPECT_EQ(RecordingBlock::record().nextEventBlocks, std::vector<int>{FixtureFloor::secondBlock});

    // Back again; a scroll already running blocks a second transfer.
    floor().moveTo(hero, {9, 6});
    harness->advance(0.2);
    floor().moveTo(hero, FixtureFloor::transferPoint);
    EXPECT_EQ(transferedBlocks, (std::vector<int>{FixtureFloor::secondBlock, FixtureFloor::firstBlock}));
    floor().transferIfNeeded(FixtureFloor::transferPoint);
    EXPECT_EQ(transferedBlocks.size(), 2u);
    harness->advance(0.5);
    EXPECT_EQ(floor().getPosition(), engine::Point(0, 0));
}

TEST_F(FloorTapTest, LoadingTheBlocksHandsEveryBlockTheDelegatesInOrder) {
    floor().loadAllBlocks(nullptr, &floor(), nullptr);
    EXPECT_EQ(RecordingBlock::record().loadedBlocks,
              (std::vector<int>{FixtureFloor::firstBlock, FixtureFloor::secondBlock}));
    GameBlockAbstract* initial = floor().getInitialGameBlock();
    ASSERT_NE(initial, nullptr);
    EXPECT_EQ(initial->blockId, static_cast<unsigned int>(FixtureFloor::firstBlock));
}

}  // namespace
}  // namespace Qv::testing
