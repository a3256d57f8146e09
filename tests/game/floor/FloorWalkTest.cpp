#include <string>
#include <vector>

#include "FloorTest.h"

namespace Qv::testing {
namespace {

using FloorWalkTest = FloorTest;

// The frames shown, one entry per change.
std::vector<std::string> changes(const std::vector<std::string>& frames) {
    std::vector<std::string> distinct;
    for (const std::string& frame : frames)
        if (distinct.empty() || distinct.back() != frame) distinct.push_back(frame);
    return distinct;
}

TEST_F(FloorWalkTest, FiveCellWalkLastsFiveStepsWithAlternatingPosesThenWalksOnTheSpot) {
    floor().moveTo(hero, {3, 8});
    // Records and terrain change when the walk starts.
    EXPECT_EQ(record(hero).address, engine::Vec2(3, 8));
    EXPECT_EQ(floor().getTerrainValueAt({3, 3}), 1);
    EXPECT_EQ(floor().getTerrainValueAt({3, 8}), 0);

    std::vector<std::string> frames;
    int endFrame = 0;
    for (int frame = 1; frame <= 21 + 60; ++frame) {
        step();
        frames.push_back(shownFrame(sprite(hero)));
        if (endFrame == 0 && !RecordingBlock::record().nextEventBlocks.empty()) endFrame = frame;
    }
    // 0.35 s are 21 frames of 1/60 s; the end may come one frame later, never more.
    EXPECT_GE(endFrame, 21);
    EXPECT_LE(endFrame, 22);
    EXPECT_EQ(RecordingBlock::record().nextEventBlocks, std::vector<int>{FixtureFloor::firstBlock});
    EXPECT_EQ(sprite(hero)->getPosition(), floor().addressToRealPoint({3, 8}));
    EXPECT_EQ(sprite(hero)->getLocalZOrder(), 508);
    const std::vector<std::string> expected = {
        "object_92_1_1.png", "object_92_1_2.png", "object_92_1_1.png", "object_92_1_3.png", "object_92_1_1.png",
        // the walk on the spot, 0.3 s a pose
        "object_92_1_2.png", "object_92_1_1.png", "object_92_1_3.png", "object_92_1_1.png"};
    EXPECT_EQ(changes(frames), expected);
}

TEST_F(FloorWalkTest, WalkerIsReorderedToItsRowAtEveryStep) {
    floor().moveTo(hero, {3, 6});
    std::vector<int> zOrders;
    for (int frame = 0; frame < 24; ++frame) {
        step();
        if (zOrders.empty() || zOrders.back() != sprite(hero)->getLocalZOrder())
            zOrders.push_back(sprite(hero)->getLocalZOrder());
    }
    EXPECT_EQ(zOrders, (std::vector<int>{503, 504, 505, 506}));
}

TEST_F(FloorWalkTest, WalkToBlockedChestStopsBesideItAndFacesIt) {
    // The chest at (5, 3) sits behind the wall at (4, 3) and (4, 4); the cell above it is the
    // nearest one beside it.
    floor().moveTo(hero, {5, 3});
    EXPECT_EQ(record(hero).address, engine::Vec2(5, 2));
    EXPECT_EQ(floor().getObjectCurrentFrame(hero), 1);
    harness->advance(0.3);
    EXPECT_EQ(sprite(hero)->getPosition(), floor().addressToRealPoint({5, 2}));
    EXPECT_EQ(RecordingBlock::record().nextEventBlocks.size(), 1u);
    EXPECT_EQ(shownFrame(sprite(hero)).substr(0, 12), "object_92_1_");
}

TEST_F(FloorWalkTest, MoveToOwnCellTurnsNothingAndAdvancesAtOnce) {
    floor().turn(hero, 3);
    floor().moveTo(hero, {3, 3});
    EXPECT_EQ(RecordingBlock::record().nextEventBlocks.size(), 1u);
    EXPECT_EQ(floor().getObjectCurrentFrame(hero), 3);
    EXPECT_FALSE(sprite(hero)->isMoving());
}

TEST_F(FloorWalkTest, MoveToOwnWalkableTransferCellStillTransfers) {
    floor().changeObjectAddressWithObjectId(hero, FixtureFloor::transferPoint);
    floor().changeObjectPassibilityWithObjectId(hero, true);
    floor().moveTo(hero, FixtureFloor::transferPoint);
    EXPECT_EQ(transferedBlocks, std::vector<int>{FixtureFloor::secondBlock});
    EXPECT_EQ(RecordingBlock::record().nextEventBlocks.size(), 1u);
}

TEST_F(FloorWalkTest, MoveToBlockedCellNextToItTurnsTowardsIt) {
    floor().moveTo(hero, {4, 3});  // the wall to the right
    EXPECT_EQ(floor().getObjectCurrentFrame(hero), 3);
    EXPECT_EQ(record(hero).address, engine::Vec2(3, 3));
    EXPECT_EQ(RecordingBlock::record().nextEventBlocks.size(), 1u);
}

TEST_F(FloorWalkTest, MovesThatGoNowhereStillOrNeverReportAsTheyShould) {
    // No route: the block is told at once.
    floor().changeObjectAddressWithObjectId(chest, {1, 0});
    floor().changeObjectAddressWithObjectId(rug, {0, 1});
    floor().changeObjectPassibilityWithObjectId(rug, false);
    floor().moveTo(hero, {0, 0});
    EXPECT_EQ(RecordingBlock::record().nextEventBlocks.size(), 1u);
    EXPECT_EQ(record(hero).address, engine::Vec2(3, 3));
    // An id that is not on the floor: nothing, and no report.
    floor().moveTo(follower, {5, 5});
    floor().moveBy(follower, {1, 0});
    EXPECT_EQ(RecordingBlock::record().nextEventBlocks.size(), 1u);
    // Outside the grid: logged, the walker stays and the script goes on.
    floor().moveBy(hero, {0, -10});
    EXPECT_EQ(RecordingBlock::record().nextEventBlocks.size(), 2u);
    EXPECT_EQ(record(hero).address, engine::Vec2(3, 3));
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings.back().find("(3, -7)"), std::string::npos) << warnings.back();
}

TEST_F(FloorWalkTest, SecondMoveWhileWalkingIsDroppedButItsRecordChanges) {
    floor().moveTo(hero, {3, 8});
    step();
    floor().moveTo(hero, {7, 8});
    EXPECT_EQ(record(hero).address, engine::Vec2(7, 8));
    EXPECT_EQ(floor().getTerrainValueAt({7, 8}), 0);
    harness->advance(1.0);
    // The sprite finished the first walk only, and only that walk reported.
    EXPECT_EQ(sprite(hero)->getPosition(), floor().addressToRealPoint({3, 8}));
    EXPECT_EQ(RecordingBlock::record().nextEventBlocks.size(), 1u);
}

TEST_F(FloorWalkTest, FollowerKeepsOneStepBehindAndFacesTheHero) {
    floor().putAdditionalObjectWithObjectId(follower);  // at (2, 3), left of the hero
    floor().addParty(follower);
    floor().moveTo(hero, {3, 6});
    EXPECT_EQ(record(follower).address, engine::Vec2(3, 5));
    // Followers leave the terrain alone.
    EXPECT_EQ(floor().getTerrainValueAt({3, 5}), 1);
    for (int frame = 1; frame <= 21; ++frame) {
        step();
        if (frame < 5 || frame > 12) continue;  // between its first step and the last
        EXPECT_EQ(sprite(follower)->getPositionX(), sprite(hero)->getPositionX()) << frame;
        EXPECT_NEAR(sprite(follower)->getPositionY(), sprite(hero)->getPositionY() + 32, 0.01) << frame;
    }
    harness->advance(0.1);
    EXPECT_EQ(sprite(follower)->getPosition(), floor().addressToRealPoint({3, 5}));
    EXPECT_EQ(floor().getObjectCurrentFrame(follower), 1);
    EXPECT_EQ(shownFrame(sprite(follower)).substr(0, 12), "object_92_1_");
    EXPECT_EQ(RecordingBlock::record().nextEventBlocks.size(), 1u);  // followers do not report
}

TEST_F(FloorWalkTest, PartyMembersAreRemovedOneOccurrenceAtATime) {
    floor().addParty(follower);
    floor().addParty(follower);
    floor().removeParty(follower);
    EXPECT_EQ(floor().getParty(), std::vector<int>{follower});
    floor().removeParty(chest);
    EXPECT_EQ(floor().getParty(), std::vector<int>{follower});
    floor().removeParty(follower);
    EXPECT_TRUE(floor().getParty().empty());
}

TEST_F(FloorWalkTest, ScriptsMayChangeTheFloorFromInsideItsCallBacks) {
    // The end of a walk runs the next steps, which take the walker off the floor and place
    // another object, growing the list the walk's records live in.
    RecordingBlock::record().whenAdvanced = [this] {
        floor().removeObjectWithObjectId(hero);
        floor().putAdditionalObjectWithObjectId(5);
        floor().putAdditionalObjectWithObjectId(6);
    };
    floor().moveTo(hero, {3, 5});
    harness->advance(0.3);
    EXPECT_EQ(record(hero).objectId, -1);
    EXPECT_EQ(sprite(hero), nullptr);
    EXPECT_EQ(floor().getTerrainValueAt({3, 5}), 1);
    EXPECT_NE(sprite(6), nullptr);

    // A transfer reported while the walk is being set up starts another walk of the walker.
    RecordingBlock::record() = {};
    floor().putAdditionalObjectWithObjectId(follower);
    floor().changeObjectPassibilityWithObjectId(follower, true);
    floor().changeObjectAddressWithObjectId(follower, {9, 3});
    fixtureFloor().switchHero(follower);
    whenTransfered = [this] {
        floor().moveTo(follower, {9, 8});
        floor().removeObjectWithObjectId(chest);
    };
    floor().moveTo(follower, FixtureFloor::transferPoint);
    harness->advance(1.0);
    EXPECT_EQ(record(follower).address, engine::Vec2(9, 8));
    EXPECT_EQ(sprite(follower)->getPosition(), floor().addressToRealPoint({9, 8}));
    EXPECT_EQ(record(chest).objectId, -1);
}

TEST_F(FloorWalkTest, ObjectsSlideToTheirTargetWithoutPoses) {
    floor().moveTo(rug, {8, 9});
    EXPECT_EQ(record(rug).address, engine::Vec2(8, 9));
    EXPECT_EQ(floor().getTerrainValueAt({8, 9}), 1);  // passable
    harness->advance(0.25);
    EXPECT_EQ(sprite(rug)->getPosition(), floor().addressToRealPoint({8, 9}));
    EXPECT_EQ(shownFrame(sprite(rug)), "object_91_2.png");
    EXPECT_EQ(RecordingBlock::record().nextEventBlocks.size(), 1u);
}

}  // namespace
}  // namespace Qv::testing
