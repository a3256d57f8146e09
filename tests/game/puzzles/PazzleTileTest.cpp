/*
 * Plays a four-place picture puzzle with simulated touches and checks the arrangement, the sprites
 * and the reported events together. Definition 1 of the stage's group opens with pieces 1, 2, 3
 * and 0 on places 0 to 3, where id 0 stands for the empty place. placedPieces is indexed by place
 * and holds piece ids, so a drop shows there and again in the sprite positions. A finger picks a
 * piece up at its centre and lets it go half a piece below the target's centre. A drop that lays a
 * known pattern reaches the delegate as a launch report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleStage.h"
#include "engine/input/Touch.h"
#include "game/modules/GameEventModuleGimicPazzleTile.h"

using Qv::GameEventModuleGimicPazzleTile;
using namespace puzzletest;

namespace {

class PazzleTileTest : public PuzzleStage<GameEventModuleGimicPazzleTile> {
protected:
    // Id 0 has a sprite too, so the tags in use begin at tagPieceStartFrom itself.
    static int pieceTag(int pieceId) { return GameEventModuleGimicPazzleTile::tagPieceStartFrom + pieceId; }
    // The scene centres of the fixture's four places: picture points {50,50}, {130,50},
    // {50,130} and {130,130} of the picture hanging from (160, 440).
    static engine::Vec2 place(int k) {
        // The picture is 280 points wide and centred on x 160, so its left edge is at 20, and
        // picture y counts down from 440. Picture point {50,130} becomes (20 + 50, 440 - 130) =
        // (70, 310). k must lie within 0 to 3.
        static const engine::Vec2 centres[] = {{70, 390}, {150, 390}, {70, 310}, {150, 310}};
        return centres[k];
    }
    // Where the finger lets go so that the piece, riding half a piece (32 points) above it,
    // has its centre on place k.
    static engine::Vec2 dropOn(int k) { return place(k) - engine::Vec2(0, 32); }
    void dragPiece(int fromPlace, engine::Vec2 to) { harness.drag(place(fromPlace), to, 0.2); }
    int zOrderOf(int pieceId) const { return piece(pieceTag(pieceId))->getLocalZOrder(); }
};

TEST_F(PazzleTileTest, OpensWithEveryPieceCentredOnItsPlace) {
    puzzle->show(group, 1);
    ASSERT_TRUE(puzzle->isShown());
    EXPECT_EQ(puzzle->placedPieces, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(puzzle->draggedPieceId, 0);
    for (int id : {1, 2, 3, 0}) {
        ASSERT_NE(piece(pieceTag(id)), nullptr) << "piece " << id;
        EXPECT_TRUE(shows(pieceTag(id), "gimic_6_" + std::to_string(id) + ".png")) << "piece " << id;
    }
    EXPECT_EQ(piece(pieceTag(3))->getPosition(), place(2));
    EXPECT_EQ(puzzle->getRelativePositionByPieceId(3), engine::Vec2(50, 130));
    // An id that lies on no place gives (-1, -1). A placed id gives its place in picture points
    // with y downwards, not in scene points.
    EXPECT_EQ(puzzle->getRelativePositionByPieceId(9), engine::Vec2(-1, -1));
    EXPECT_EQ(puzzle->getPatternIndexOfPieceId(0), 3);
    // -1 means that the arrangement matches no pattern, so the puzzle opens unsolved.
    EXPECT_EQ(puzzle->checkPattern(), -1);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PazzleTileTest, ADraggedPieceFollowsHalfAPieceAboveTheFinger) {
    puzzle->show(group, 1);
    harness.touch(engine::InputEvent::Type::TouchBegan, place(0));
    EXPECT_EQ(puzzle->draggedPieceId, 1);
    // The dragged piece is raised by 10 above the others for as long as the finger holds it; both
    // a cancel and a drop must take the 10 off again.
    EXPECT_EQ(zOrderOf(1), zOrderOf(2) + 10);
    harness.touch(engine::InputEvent::Type::TouchMoved, {200, 200});
    EXPECT_EQ(piece(pieceTag(1))->getPosition(), engine::Vec2(200, 232));
    harness.touch(engine::InputEvent::Type::TouchCancelled, {200, 200});
    EXPECT_EQ(piece(pieceTag(1))->getPosition(), place(0));
    EXPECT_EQ(zOrderOf(1), zOrderOf(2));
    EXPECT_EQ(puzzle->draggedPieceId, 0);
}

TEST_F(PazzleTileTest, ADropSwapsWithThePieceThereOrMovesIntoTheEmptyPlace) {
    puzzle->show(group, 1);
    dragPiece(0, dropOn(1));
    EXPECT_EQ(puzzle->placedPieces, (std::vector<int>{2, 1, 3, 0}));
    EXPECT_EQ(piece(pieceTag(1))->getPosition(), place(1));
    EXPECT_EQ(piece(pieceTag(2))->getPosition(), place(0));
    EXPECT_EQ(zOrderOf(1), zOrderOf(2));
    EXPECT_EQ(delegate.reports, Reports{"launch 971"});

    // Showing the puzzle again lays the opening arrangement anew, so the second drop starts from
    // {1, 2, 3, 0} and not from the swapped pieces.
    puzzle->show(group, 1);
    delegate.reports.clear();
    dragPiece(2, dropOn(3));
    EXPECT_EQ(puzzle->placedPieces, (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(piece(pieceTag(3))->getPosition(), place(3));
    EXPECT_EQ(piece(pieceTag(0))->getPosition(), place(3));  // the empty place's sprite stays
    EXPECT_EQ(delegate.reports, Reports{"launch 972"});
}

TEST_F(PazzleTileTest, ADropOnItsOwnPlaceOrOutsideEveryPlaceKeepsTheArrangement) {
    puzzle->show(group, 1);
    dragPiece(0, {300, 60});  // outside every zone
    EXPECT_EQ(puzzle->placedPieces, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(piece(pieceTag(1))->getPosition(), place(0));
    EXPECT_EQ(zOrderOf(1), zOrderOf(2));
    // This drop does hit a place, but the one the piece came from, so neither a swap nor a report
    // may follow.
    dragPiece(0, dropOn(0));
    EXPECT_EQ(puzzle->placedPieces, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_TRUE(delegate.reports.empty());
    EXPECT_EQ(puzzle->draggedPieceId, 0);
}

TEST_F(PazzleTileTest, TheEmptyPlaceCannotBePickedUp) {
    puzzle->show(group, 1);
    harness.drag(place(3), dropOn(0), 0.2);
    EXPECT_EQ(puzzle->placedPieces, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(piece(pieceTag(0))->getPosition(), place(3));
    dragPiece(1, dropOn(0));  // the next touch picks a piece as usual
    EXPECT_EQ(puzzle->placedPieces, (std::vector<int>{2, 1, 3, 0}));
}

TEST_F(PazzleTileTest, ASecondFingerDuringADragChangesNothing) {
    puzzle->show(group, 1);
    // The handlers are called directly here to choose the touch ids and which touches arrive
    // together in one vector.
    engine::Touch first(1, place(0));
    engine::Touch second(2, place(1));
    std::vector<engine::Touch*> firstOnly{&first};
    std::vector<engine::Touch*> secondOnly{&second};
    puzzle->respondOnTouchesBegan(firstOnly, nullptr);
    puzzle->respondOnTouchesBegan(secondOnly, nullptr);
    EXPECT_EQ(puzzle->draggedPieceId, 1);
    second.moveTo(dropOn(3));
    puzzle->respondOnTouchesMoved(secondOnly, nullptr);
    // Picking a piece up does not shift it; it jumps to the offset above the finger with the first
    // move of its own touch.
    EXPECT_EQ(piece(pieceTag(1))->getPosition(), place(0));
    EXPECT_EQ(piece(pieceTag(2))->getPosition(), place(1));
    puzzle->respondOnTouchesEnded(secondOnly, nullptr);
    EXPECT_EQ(puzzle->placedPieces, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_EQ(puzzle->draggedPieceId, 1);
    // The first finger still drags its piece and drops it.
    first.moveTo(dropOn(1));
    // The foreign touch comes first, so a handler that took the first touch of the vector would
    // drag piece 1 towards place 3.
    std::vector<engine::Touch*> both{&second, &first};
    puzzle->respondOnTouchesMoved(both, nullptr);
    puzzle->respondOnTouchesEnded(firstOnly, nullptr);
    EXPECT_EQ(puzzle->placedPieces, (std::vector<int>{2, 1, 3, 0}));
    EXPECT_EQ(delegate.reports, Reports{"launch 971"});
}

TEST_F(PazzleTileTest, TheCloseButtonCancelsAndAMissingPuzzleClosesWithoutReport) {
    puzzle->show(group, 1);
    EXPECT_TRUE(audio().isEffectPreloaded("se_7.mp3"));
    harness.tap(onClose);
    EXPECT_EQ(delegate.reports, Reports{"launch 970"});
    EXPECT_TRUE(playedEffects().empty());  // the sound is only preloaded

    delegate.reports.clear();
    // No definition has id 77. The failed show also clears the pieces of the puzzle opened before
    // it, so the drag below finds nothing to pick up.
    puzzle->show(group, 77);
    EXPECT_FALSE(puzzle->isShown());
    EXPECT_TRUE(puzzle->placedPieces.empty());
    harness.drag(place(0), dropOn(1), 0.2);
    EXPECT_TRUE(delegate.reports.empty());
}

TEST_F(PazzleTileTest, APuzzleWhosePatternsItsPiecesCannotLayIsAnErrorAndDoesNotOpen) {
    puzzle->show(group, 2);
    EXPECT_FALSE(puzzle->isShown());
    EXPECT_TRUE(puzzle->placedPieces.empty());
    EXPECT_EQ(warningsWith({"gimic_pazzle_tile_90.plist", "gimicId 2", "not opened"}).size(), 1u);
}

}  // namespace
