/*
 * Runs the object operations and effects of floor 91 and compares the places where an object
 * leaves its mark: its record in the floor's list, the terrain value of its cell and its sprite.
 * Operations are called on the floor directly; where actions have to play, the harness clock is
 * advanced before the sprite is read. Within a test the calls build on each other, so moving one
 * changes what the later expectations see.
 */
#include <functional>
#include <string>
#include <vector>

#include "FloorTest.h"
#include "engine/nodes/LayerColor.h"
#include "game/floor/SpritePerson.h"

namespace Qv::testing {
namespace {

using FloorObjectsTest = FloorTest;

TEST_F(FloorObjectsTest, RenderPlacesTilesAndInitialObjectsWithTheirTagsAndZOrders) {
    struct Case {
        int objectId;
        engine::Vec2 address;
        int zOrder;
        int terrain;
        const char* frame;
    };
    // The z order is 500 plus the row, less one for a passable object: the hero in row 3 gets 503,
    // the rug in row 6 gets 506 - 1 = 505.
    const std::vector<Case> cases = {
        {hero, {3, 3}, 503, 0, "object_92_1_"},
        {chest, {5, 3}, 503, 0, "object_91_1.png"},
        {rug, {8, 6}, 505, 1, "object_91_2.png"},  // passable: one below the persons of its row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objectId);
        SpriteAbstract* placed = sprite(c.objectId);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->getTag(), 100 + c.objectId);
        EXPECT_EQ(placed->getPosition(), floor().addressToRealPoint(c.address));
        EXPECT_EQ(placed->getLocalZOrder(), c.zOrder);
        EXPECT_EQ(floor().getTerrainValueAt(c.address), c.terrain);
        // rfind from position 0 tests for a prefix, which leaves the hero's pose number open while
        // the hero walks on the spot.
        EXPECT_EQ(shownFrame(placed).rfind(c.frame, 0), 0u) << shownFrame(placed);
    }
    // A record of type 3 is listed and blocks its cell but has no sprite.
    EXPECT_EQ(record(neverDrawn).objectId, neverDrawn);
    EXPECT_EQ(sprite(neverDrawn), nullptr);
    EXPECT_EQ(floor().getTerrainValueAt({9, 7}), 0);
    EXPECT_EQ(floor().getObjectCurrentFrame(neverDrawn), 0);
    // Tiles: the 12 rows of the image array, less the cells without a tile (row 10 holds 8
    // cells, row 11 five zeros).
    int tiles = 0;
    // Tiles are told from the other children by their z order, 200.
    for (engine::Node* child : floor().getChildren())
        if (child->getLocalZOrder() == 200) ++tiles;
    // Ten full rows of 20, then 8 cells in row 10 and 20 - 5 = 15 in row 11, make 223.
    EXPECT_EQ(tiles, 20 * 10 + 8 + 15);
}

TEST_F(FloorObjectsTest, LookupByAddressLeavesTheHeroOutAndPrefersAnEvent) {
    floor().putAdditionalObjectWithObjectId(5);  // a person without event at (11, 8)
    floor().putAdditionalObjectWithObjectId(6);  // a chest with event 30 on the same cell
    EXPECT_EQ(floor().getGameObjectDefAtAddress({11, 8}).objectId, 6);
    // So far the chest is both the last listed and the one with an event. Adding it again and then
    // the person puts a person last, so now only the event can make the chest win.
    floor().removeObjectWithObjectId(6);
    floor().putAdditionalObjectWithObjectId(6);
    floor().putAdditionalObjectWithObjectId(5);  // now listed after the chest
    EXPECT_EQ(floor().getGameObjectDefAtAddress({11, 8}).objectId, 6);

    // Only the hero stands on this cell, and since it is left out the result is the same as for an
    // empty cell.
    const GameObjectDef onHero = floor().getGameObjectDefAtAddress({3, 3});
    EXPECT_EQ(onHero.objectId, -1);
    EXPECT_EQ(onHero.eventId, 0);
    EXPECT_EQ(floor().getGameObjectDefAtAddress({3, 3}).objectId, -1);
}

TEST_F(FloorObjectsTest, MissingIdsGiveTheSharedMissingRecord) {
    GameObjectDef& missing = floor().getExistsGameObjectDefByObjectId(42);
    EXPECT_EQ(missing.objectId, -1);
    missing.objectId = 7;  // a caller that writes into it does not make it found
    EXPECT_EQ(floor().getExistsGameObjectDefByObjectId(43).objectId, -1);
    // An unknown id gives frame 0, the same as a listed object without a sprite.
    EXPECT_EQ(floor().getObjectCurrentFrame(42), 0);
}

TEST_F(FloorObjectsTest, AddingObjectsPlacesThemByTypeAndBlocksTheirCells) {
    floor().putAdditionalObjectWithObjectId(99);  // not in the object file
    // The floor starts with five records, and an unknown id adds none.
    EXPECT_EQ(floor().getGameObjectDefs().size(), 5u);
    floor().putAdditionalObjectWithObjectId(follower);
    EXPECT_EQ(floor().getGameObjectDefs().back().objectId, follower);
    EXPECT_NE(dynamic_cast<SpritePerson*>(sprite(follower)), nullptr);
    EXPECT_EQ(sprite(follower)->getLocalZOrder(), 503);
    EXPECT_EQ(floor().getTerrainValueAt({2, 3}), 0);
    // The current frame of a person is the direction it faces.
    EXPECT_EQ(floor().getObjectCurrentFrame(follower), 3);
    // An id already placed gets a second record; lookups find the first.
    floor().changeObjectAddressWithObjectId(chest, {7, 7});
    // The chest was moved beforehand so that its two records can be told apart: the lookup must
    // stop at the one on (7, 7). With the follower and the second chest the list grows from five
    // to seven.
    floor().putAdditionalObjectWithObjectId(chest);
    EXPECT_EQ(record(chest).address, engine::Vec2(7, 7));
    EXPECT_EQ(floor().getGameObjectDefs().size(), 7u);
}

TEST_F(FloorObjectsTest, RemovingUnblocksOnlyTheCellsOfBlockingObjects) {
    // A blocking object on a cell the floor file marks 0: removing it opens the cell.
    floor().changeObjectAddressWithObjectId(chest, {6, 2});
    floor().removeObjectWithObjectId(chest);
    EXPECT_EQ(floor().getTerrainValueAt({6, 2}), 1);
    EXPECT_EQ(sprite(chest), nullptr);
    EXPECT_EQ(record(chest).objectId, -1);
    // A passable one leaves its cell as it is.
    floor().changeObjectAddressWithObjectId(rug, {4, 4});
    // The move has set (4, 4) to 0, and removing a passable object does not write the cell, so it
    // stays 0. The chest's cell above was opened because the chest blocks.
    floor().removeObjectWithObjectId(rug);
    EXPECT_EQ(floor().getTerrainValueAt({4, 4}), 0);
    // The others keep their order.
    std::vector<int> ids;
    for (const GameObjectDef& placed : floor().getGameObjectDefs()) ids.push_back(placed.objectId);
    EXPECT_EQ(ids, (std::vector<int>{hero, neverDrawn, 7}));
    floor().removeObjectWithObjectId(chest);  // no longer there: nothing
    EXPECT_EQ(floor().getGameObjectDefs().size(), 3u);
}

TEST_F(FloorObjectsTest, ChangingAnAddressOpensTheOldCellWhateverThePassibility) {
    floor().changeObjectAddressWithObjectId(rug, {4, 3});  // a passable object onto a wall
    EXPECT_EQ(floor().getTerrainValueAt({8, 6}), 1);
    // A move writes 0 to the new cell and 1 to the old one without looking at passibility.
    EXPECT_EQ(floor().getTerrainValueAt({4, 3}), 0);
    floor().changeObjectAddressWithObjectId(rug, {8, 6});
    // The wall that stood at (4, 3) is not restored: the cell the rug leaves becomes 1, whatever
    // it held before the rug came.
    EXPECT_EQ(floor().getTerrainValueAt({4, 3}), 1);
    EXPECT_EQ(sprite(rug)->getPosition(), floor().addressToRealPoint({8, 6}));
    EXPECT_EQ(sprite(rug)->getLocalZOrder(), 505);  // unchanged by the move

    floor().changeObjectAddressWithObjectId(chest, {7, 7});
    EXPECT_EQ(floor().getTerrainValueAt({5, 3}), 1);
    EXPECT_EQ(floor().getTerrainValueAt({7, 7}), 0);
    // Column 30 is beyond the 20 columns, so the record and the terrain both stay as they were.
    floor().changeObjectAddressWithObjectId(chest, {30, 7});  // outside: refused
    EXPECT_EQ(record(chest).address, engine::Vec2(7, 7));
    EXPECT_EQ(floor().getTerrainValueAt({7, 7}), 0);
}

TEST_F(FloorObjectsTest, ChangingPassibilityRewritesTheCellAndShiftsTheZOrder) {
    struct Case {
        int objectId;
        bool passable;
        int terrain;
        int zOrder;
    };
    // The rows share one floor and run in order, each starting from what the one before left. The
    // z order shifts by one only when the value changes, so the chest goes from 503 to 502, stays
    // there, and returns to 503.
    const std::vector<Case> cases = {
        {chest, true, 1, 502},   // became passable: one z below
        {chest, true, 1, 502},   // unchanged
        {chest, false, 0, 503},  // blocking again
        {rug, false, 0, 506},
    };
    for (const Case& c : cases) {
        floor().changeObjectPassibilityWithObjectId(c.objectId, c.passable);
        EXPECT_EQ(record(c.objectId).passibility, c.passable);
        EXPECT_EQ(floor().getTerrainValueAt(record(c.objectId).address), c.terrain);
        EXPECT_EQ(sprite(c.objectId)->getLocalZOrder(), c.zOrder);
    }
    // The same value still rewrites the cell: the hero stands on the rug's cell, blocking it.
    floor().changeObjectPassibilityWithObjectId(rug, true);
    // The hero's move writes 0 to the cell that the passable rug had just opened.
    floor().changeObjectAddressWithObjectId(hero, {8, 6});
    EXPECT_EQ(floor().getTerrainValueAt({8, 6}), 0);
    floor().changeObjectPassibilityWithObjectId(rug, true);
    EXPECT_EQ(floor().getTerrainValueAt({8, 6}), 1);
    // The value did not change, so the z order does not drop a second time, to 504; only the
    // terrain was written again.
    EXPECT_EQ(sprite(rug)->getLocalZOrder(), 505);
}

TEST_F(FloorObjectsTest, FramesAndZOrdersOfPlacedObjects) {
    floor().changeObjectFrameWithObjectId(chest, 2);
    EXPECT_EQ(shownFrame(sprite(chest)), "object_91_2.png");
    EXPECT_EQ(floor().getObjectCurrentFrame(chest), 2);
    floor().changeObjectZOrderWithObjectId(chest, 650);
    // The z order is taken as given, without regard to the row or the passibility.
    EXPECT_EQ(sprite(chest)->getLocalZOrder(), 650);
    floor().turn(hero, 4);
    // In a person's frame name the last number is the pose and the one before it the direction;
    // the current frame reports the direction alone.
    EXPECT_EQ(shownFrame(sprite(hero)), "object_92_4_1.png");
    EXPECT_EQ(floor().getObjectCurrentFrame(hero), 4);
    floor().walk(hero);
    harness->advance(0.35);
    EXPECT_EQ(shownFrame(sprite(hero)), "object_92_4_1.png");  // second pose of the walk on the spot
}

// Both operations loop for ever below one loop (the scripts pass -1); only
// animateObjectWithObjectId stops the sprite's other actions first.
TEST_F(FloorObjectsTest, AnimationsLoopForEverBelowOneLoopAndOtherwiseEndOnTheirLastFrame) {
    // Both operations go through the same checks; keepsOthers says whether an action already
    // running survives a new call.
    const struct {
        const char* name;
        std::function<void(int loops)> run;
        bool keepsOthers;
    } operations[] = {
        {"204", [this](int loops) { floor().animateObjectWithObjectId(chest, {1, 2}, 0.1f, loops); }, false},
        {"217", [this](int loops) { floor().animate(chest, {1, 2}, loops, 0.1f); }, true},
    };
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.name);
        for (int loops : {-1, 0}) {
            sprite(chest)->stopAllActions();
            operation.run(loops);
            // One loop of two frames at 0.1 s takes 0.2 s, so after 2.15 s more than ten loops
            // have passed and an action with an end would be gone.
            harness->advance(2.15);
            EXPECT_EQ(sprite(chest)->getNumberOfRunningActions(), 1u) << "loops " << loops;
        }
        // The endless run started with 0 loops is still active here. The first operation stops it
        // and leaves one action, the second adds its own and leaves two.
        operation.run(2);
        EXPECT_EQ(sprite(chest)->getNumberOfRunningActions(), operation.keepsOthers ? 2u : 1u);
        sprite(chest)->stopAllActions();
        operation.run(2);
        // Two loops last 2 × 2 × 0.1 = 0.4 s, so both operations are over by now and the last
        // frame stays on show.
        harness->advance(0.5);
        EXPECT_EQ(sprite(chest)->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(shownFrame(sprite(chest)), "object_91_2.png");
    }
}

TEST_F(FloorObjectsTest, ShakeWithCountTwoRunsSixMovesAndEndsInPlace) {
    const float start = sprite(hero)->getPositionX();
    std::vector<float> offsets;
    for (int move = 0; move < 7; ++move) {
        harness->advance(0.05);
        offsets.push_back(sprite(hero)->getPositionX() - start);
        // The shake starts after the first sample, so the list opens with a 0 taken at rest. The
        // six samples that follow fall at the ends of the six moves of 0.05 s: out to -3, four
        // swings between the sides, and back to 0.
        if (move == 0) floor().shake(hero, 2);
    }
    EXPECT_EQ(offsets, (std::vector<float>{0, -3, 3, -3, 3, -3, 0}));
}

TEST_F(FloorObjectsTest, JumpsReturnToTheirCellAndTheDanceKeepsTheDirection) {
    floor().jump(chest, 20);
    // The first sample is taken in the air; at 0.25 s in all the jump must be over and the chest
    // exactly on its cell again.
    harness->advance(0.1);
    EXPECT_GT(sprite(chest)->getPositionY(), floor().addressToRealPoint({5, 3}).y);
    harness->advance(0.15);
    EXPECT_EQ(sprite(chest)->getPosition(), floor().addressToRealPoint({5, 3}));

    floor().turn(hero, 3);
    floor().runSpecificEffect(1, hero);
    harness->advance(0.05);
    // The dance shows direction 1 although the hero was just turned to 3. Once it is over, 3 must
    // be back, or the hero would be left facing another way.
    EXPECT_EQ(shownFrame(sprite(hero)), "object_92_1_1.png");
    harness->advance(6);
    EXPECT_EQ(sprite(hero)->getPosition(), floor().addressToRealPoint({3, 3}));
    EXPECT_EQ(floor().getObjectCurrentFrame(hero), 3);
}

TEST_F(FloorObjectsTest, ColourLayerEffects) {
    floor().runWhiteOutResume();  // nothing to fade out yet
    EXPECT_EQ(floor().getChildByTag(GameFloorAbstract::tagWhiteOutLayer), nullptr);
    floor().runSpecificEffect(5, 0);
    // Starting the effect again while its layer exists must not stack a second layer with the same
    // tag, as a lookup by tag returns a single child.
    floor().runSpecificEffect(5, 0);
    int whiteOuts = 0;
    for (engine::Node* child : floor().getChildren())
        if (child->getTag() == GameFloorAbstract::tagWhiteOutLayer) ++whiteOuts;
    EXPECT_EQ(whiteOuts, 1);
    engine::Node* whiteOut = floor().getChildByTag(GameFloorAbstract::tagWhiteOutLayer);
    EXPECT_EQ(whiteOut->getLocalZOrder(), 602);
    // The layer is dark red, whatever its tag is called.
    EXPECT_EQ(whiteOut->getColor(), (engine::Color3B{128, 0, 0}));
    harness->advance(1.0);
    EXPECT_EQ(whiteOut->getOpacity(), 255);
    floor().runSpecificEffect(6, 0);
    harness->advance(2.0);
    EXPECT_EQ(whiteOut->getOpacity(), 0);
    // Fading out leaves the layer among the children, so its end shows in the opacity of 0 and not
    // in a missing child. The pointer taken above stays usable for the same reason.
    EXPECT_EQ(whiteOut->getParent(), &floor());

    // For this effect the second argument is the z order of the layer, whereas effects 1 and 4
    // take an object id there.
    floor().runSpecificEffect(7, 700);
    // The new layer is found at the end of the list: it was added last and its z order, 700, is
    // above the 602 of the layer before. The same holds for the next one with 1000.
    engine::Node* blackOut = floor().getChildren().back();
    ASSERT_NE(dynamic_cast<engine::LayerColor*>(blackOut), nullptr);
    EXPECT_EQ(blackOut->getLocalZOrder(), 700);
    EXPECT_EQ(blackOut->getContentSize(), engine::Size(320, 960));
    EXPECT_EQ(blackOut->getPosition(), engine::Point(0, 0.5f));
    EXPECT_EQ(blackOut->getOpacity(), 0);
    harness->advance(1.0);
    // The layer stops short of 255 here, so the floor still shows through it.
    EXPECT_EQ(blackOut->getOpacity(), 192);

    floor().runSpecificEffect(2, 0);
    engine::Node* white = floor().getChildren().back();
    EXPECT_EQ(white->getLocalZOrder(), 1000);
    EXPECT_EQ(white->getContentSize(), engine::Size(20 * 32, 30 * 32));
    // The layer has the size of the whole grid, 640 × 960. With its top at the visible height of
    // 480, its lower half reaches below the screen.
    EXPECT_EQ(white->getBoundingBox().getMaxY(), 480);
    harness->advance(3.0);
    EXPECT_EQ(white->getOpacity(), 255);
}

TEST_F(FloorObjectsTest, StatuesFillTheFreeCellsOfTheHallThenVanish) {
    const size_t before = floor().getChildrenCount();
    floor().runSpecificEffect(3, 0);
    // The hall from (10, 22) to (17, 28) counts both corners, so it has 8 columns and 7 rows: 56
    // cells, less the door, make 55 statues.
    EXPECT_EQ(floor().getChildrenCount(), before + 8 * 7 - 1);  // the door's cell stays empty
    for (engine::Node* child : floor().getChildren()) {
        // Tag 0 sets the statues apart from placed objects, whose tags are 100 plus their id.
        if (child->getLocalZOrder() == 500 && child->getTag() == 0) {
            EXPECT_NE(child->getPosition(), floor().addressToRealPoint({12, 24}));
        }
    }
    harness->advance(2.4);
    step();
    EXPECT_EQ(floor().getChildrenCount(), before);
}

TEST_F(FloorObjectsTest, FlyAwayLiftsTheSpriteByTheVisibleHeight) {
    floor().runSpecificEffect(4, chest);
    harness->advance(1.0);
    const float halfway = sprite(chest)->getPositionY() - floor().addressToRealPoint({5, 3}).y;
    EXPECT_GT(halfway, 0);
    // At an even speed the sprite would have covered 240 of the 480 points after half of the two
    // seconds.
    EXPECT_LT(halfway, 240);  // eased in: slow at first
    harness->advance(1.0);
    EXPECT_EQ(sprite(chest)->getPositionY(), floor().addressToRealPoint({5, 3}).y + 480);
    // Only the sprite leaves; the record keeps its cell, so lookups by address still find the
    // chest there.
    EXPECT_EQ(record(chest).address, engine::Vec2(5, 3));
}

}  // namespace
}  // namespace Qv::testing
