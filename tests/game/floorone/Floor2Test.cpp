// Floor two's areas, start block and marching guard, on the fixture floor of this folder: the
// hero at (3, 5) in the hall with a blocked cell above it, guards on row 7 at columns 5, 12 and
// 17 (objects 1, 2 and 3).
#include <gtest/gtest.h>

#include "FloorScene.h"
#include "engine/core/CreateWithInit.h"
#include "game/floor/GameFloor2.h"
#include "game/floor/SpriteAbstract.h"
#include "game/floor/SpritePerson.h"
#include "game/script/GameBlockAbstract.h"
#include "game/script/GameBlockRegistry.h"

namespace {

// Block 2 as far as the floor reaches it: the failure report and the walk requests.
class VanguardBlock : public Qv::GameBlockAbstract, public Qv::GameFloor2::VanguardFailureDelegate {
public:
    // The counters are static because the registry's factory makes the block and the tests hold no
    // pointer to it. They go on counting when a test shows the floor again; only SetUp resets
    // them.
    static inline int failures = 0;
    static inline int walkRequests = 0;

    bool init() {
        blockId = 2;
        return true;
    }
    void launch(int) override {}
    // Counts the request without walking, so a tap that is obeyed shows up as a number and the
    // hero stays where it is.
    void launchAfterMoveTo(engine::Vec2, int, int) override { ++walkRequests; }
    void launchOnTransfered() override {}
    void load() override {}
    void launchVanguardFailure() override { ++failures; }
};

class Floor2Test : public FloorScene {
protected:
    void SetUp() override {
        FloorScene::SetUp();
        // The factory is registered before a test calls showFloor(2), so that the floor meets this
        // block as block 2 and not the game's own.
        Qv::GameBlockRegistry::add(2, [] { return engine::createWithInit<VanguardBlock>(); });
        VanguardBlock::failures = VanguardBlock::walkRequests = 0;
    }
    // The cast is unchecked, so it may be used only after showFloor(2).
    Qv::GameFloor2& floor2() const { return static_cast<Qv::GameFloor2&>(floor()); }
    Qv::SpritePerson* guardSprite(int guard) const {
        return dynamic_cast<Qv::SpritePerson*>(floor().getObjectSprite(guard));
    }
    const engine::Node* wipe() const { return floor().getChildByTag(Qv::GameFloor2::tagWipe); }
};

// One row of the transfer table. The scroll is the change of the floor's position and not the
// position itself; a zero scroll stands for an address that must not transfer.
struct TransferStep {
    engine::Vec2 address;
    int block;  // the block current afterwards
    engine::Vec2 scroll;
};

}  // namespace

TEST_F(Floor2Test, TheTransferTableScrollsBetweenTheFourAreas) {
    showFloor(2);
    // Each row starts in the block where the row before ended, so rows can't be moved or dropped
    // alone. The same address leads elsewhere from another block: (13, 10) goes from 2 to 3, from
    // 3 to 4 and from 5 to 3.
    const std::vector<TransferStep> steps = {
        {{13, 10}, 3, {-288, 0}},                           // block 2: any transfer point leads right
        {{9, 8}, 2, {288, 0}},                              // back into the hall
        {{18, 6}, 3, {-288, 0}},  {{13, 10}, 4, {0, 320}},  // block 3: down
        {{9, 8}, 3, {0, -320}},                             // block 4: any transfer point leads up
        {{14, 10}, 4, {0, 320}},  {{14, 10}, 3, {0, -320}}, {{18, 6}, 5, {-288, 0}},  // block 3: right
        {{13, 10}, 3, {288, 0}},  // block 5: any transfer point leads left
        {{5, 5}, 3, {0, 0}},      // no transfer point: nothing
    };
    for (const TransferStep& step : steps) {
        SCOPED_TRACE(testing::Message() << "to (" << step.address.x << ", " << step.address.y << ")");
        const engine::Vec2 before = floor().getPosition();
        const size_t reported = transfers.size();
        floor().transfer(step.address);
        // The block has to change at once, while the position is compared only after 0.55 s, when
        // the scroll has ended.
        EXPECT_EQ(floor().getCurrentBlockId(), step.block);
        EXPECT_EQ(transfers.size(), reported + (step.scroll == engine::Vec2() ? 0 : 1));
        harness->advance(0.55);
        EXPECT_EQ(floor().getPosition() - before, step.scroll);
    }
}

TEST_F(Floor2Test, StartsInTheHallUnlessFlag8OfBlock3IsSet) {
    showFloor(2);
    EXPECT_EQ(floor().getCurrentBlockId(), 2);
    EXPECT_EQ(floor().getPosition(), engine::Vec2(0, 0));

    // The flag has to be set before the floor is shown, as it decides the start block. The
    // position expected below is the sum of two scrolls of the table: (-288, 0) from block 2 to 3
    // and (0, 320) from 3 to 4.
    setFlag(3, 8);
    showFloor(2);
    EXPECT_EQ(floor().getCurrentBlockId(), 4);
    EXPECT_EQ(floor().getPosition(), engine::Vec2(-288, 320));
}

TEST_F(Floor2Test, TheGuardFirstStepsTowardsTheFarTurnAndIsShownOnlyOutsideTheHall) {
    struct Start {
        int guard;
        float nextColumn;
        int facing;
        bool windowShown;
    };
    // Guards 1 and 2 start on columns 5 and 12 and step right with frame 3. Guard 3 already stands
    // on the turn at column 17, so it steps left to 16 with frame 4.
    for (const Start& start : {Start{1, 6, 3, false}, Start{2, 13, 3, true}, Start{3, 16, 4, true}}) {
        SCOPED_TRACE(start.guard);
        showFloor(2);
        floor2().startVanguard(start.guard);
        EXPECT_EQ(floor2().getVanguardObjectId(), start.guard);
        // No frame has run since startVanguard(), so the record has to hold the next cell as soon
        // as the step begins, not when the sprite gets there.
        EXPECT_EQ(record(start.guard).address, engine::Vec2(start.nextColumn, 7));
        EXPECT_EQ(guardSprite(start.guard)->getCurrentFrame(), start.facing);
        ASSERT_NE(wipe(), nullptr);
        EXPECT_EQ(wipe()->isVisible(), start.windowShown);
        EXPECT_NE(wipe()->getChildByTag(Qv::GameFloor2::tagWipeField), nullptr);
        EXPECT_NE(wipe()->getChildByTag(Qv::GameFloor2::tagWipeVanguard), nullptr);
    }
}

TEST_F(Floor2Test, TheGuardMarchesOneCellAtATimeBetweenColumns2And17) {
    showFloor(2);
    floor2().startVanguard(1);
    // The first step is recorded by startVanguard() itself, so the list begins with column 6.
    std::vector<float> columns{record(1).address.x};
    const int terrainBefore = floor().getTerrainValueAt({9, 7});
    // 45 steps of 0.07 s walking and 0.8 s marching on the spot.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        harness->step();
        const float column = record(1).address.x;
        if (column != columns.back()) {
            columns.push_back(column);
            const float previous = columns[columns.size() - 2];
            EXPECT_EQ(std::abs(column - previous), 1) << "a step of more than one cell";
            // The window shows only when both the cell left and the cell entered lie beyond column
            // 8: the step from 8 to 9 is still hidden, 9 to 10 is shown, and 9 to 8 is hidden
            // again.
            EXPECT_EQ(wipe()->isVisible(), column > 8 && previous > 8) << "at column " << column;
        }
    }
    // 12 columns to the right turn, 15 back to column 2 and 15 to the right again make 42. The
    // first is there at the start, and 41 further steps of 0.87 s take about 36 s of the 40 s
    // played.
    std::vector<float> expected;
    for (float c = 6; c <= 17; ++c) expected.push_back(c);
    for (float c = 16; c >= 2; --c) expected.push_back(c);
    for (float c = 3; c <= 17; ++c) expected.push_back(c);
    // Has to be an assertion that ends the test: with fewer columns, the iterator range below
    // would run past the end of the list.
    ASSERT_GE(columns.size(), expected.size());
    EXPECT_EQ(std::vector<float>(columns.begin(), columns.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(floor().getTerrainValueAt({9, 7}), terrainBefore) << "the march changed the terrain";
}

TEST_F(Floor2Test, StoppingHidingAndSwitchingCharacters) {
    showFloor(2);
    floor2().startVanguard(2);
    harness->advance(1);
    floor2().stopVanguard();
    const engine::Vec2 stopped = record(2).address;
    // Three seconds would be enough for three more steps of 0.87 s, so an unchanged address means
    // that the march has really ended.
    harness->advance(3);
    EXPECT_EQ(record(2).address, stopped);
    floor2().hideWipe();
    // Hiding keeps the node on the floor, so it can still be found by its tag.
    EXPECT_FALSE(wipe()->isVisible());
    floor2().switchCharacter(1);
    EXPECT_EQ(floor().getCurrentHeroObjectId(), 1);
}

TEST_F(Floor2Test, ATapThatWouldMoveTheHeroUnderTheGuardsEyesIsReportedToBlock2) {
    showFloor(2);
    floor2().startVanguard(1);  // marching in the hall
    // The hero at (3, 5) could walk towards this cell, so the tap counts as a failure and no walk
    // is requested.
    harness->tap(cellCentre({3, 8}));
    EXPECT_EQ(VanguardBlock::failures, 1);
    EXPECT_EQ(VanguardBlock::walkRequests, 0);

    harness->tap(cellCentre({3, 4}));  // the blocked cell above the hero: the hero only turns
    // The counts add up through the test: the failure stays at 1 from the first tap, and this tap
    // adds the first walk request.
    EXPECT_EQ(VanguardBlock::failures, 1);
    EXPECT_EQ(VanguardBlock::walkRequests, 1);

    harness->tap(cellCentre({3, 11}));  // below the band: ignored by both
    EXPECT_EQ(VanguardBlock::failures, 1);
    EXPECT_EQ(VanguardBlock::walkRequests, 1);
}

TEST_F(Floor2Test, TapsAreObeyedBeforeTheMarchWhileTheHeroWalks) {
    showFloor(2);
    floor().moveTo(0, {3, 9});  // a walk tagged as a march step would be
    // Without a hero in motion the tap below would not test the case, so the test ends here if the
    // walk did not start.
    ASSERT_TRUE(floor().getObjectSprite(0)->isMoving());
    harness->tap(cellCentre({5, 9}));
    EXPECT_EQ(VanguardBlock::failures, 0);
}

TEST_F(Floor2Test, TapsAreObeyedWhileTheGuardIsOutOfTheHallOrStopped) {
    showFloor(2);
    floor2().startVanguard(2);  // beyond the hall
    harness->tap(cellCentre({3, 8}));
    EXPECT_EQ(VanguardBlock::walkRequests, 1);

    // Showing the floor again replaces the floor but not the static counters, so the second obeyed
    // tap brings the walk requests to 2.
    showFloor(2);
    floor2().startVanguard(1);
    floor2().stopVanguard();
    harness->tap(cellCentre({3, 8}));
    EXPECT_EQ(VanguardBlock::failures, 0);
    EXPECT_EQ(VanguardBlock::walkRequests, 2);
}
