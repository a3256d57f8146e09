/*
 * Tests the lock whose wheels turn one symbol per tap. A tap goes through the harness to the
 * puzzle, which advances one value in wheelValues, changes that wheel's frame and compares the
 * values with the lock's codes; a match is reported to the delegate. Codes are checked after a
 * turn and not on opening. The tests also cover defaults, overlapping wheels, sound, closing and
 * faulty definitions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleStage.h"
#include "game/modules/GameEventModuleGimicCodeBreak.h"

using Qv::GameEventModuleGimicCodeBreak;
using namespace puzzletest;

namespace {

class CodeBreakTest : public PuzzleStage<GameEventModuleGimicCodeBreak> {
protected:
    // Wheel ids start at 1 while wheelValues starts at 0, so wheel n has its value at index n - 1.
    static int wheelTag(int buttonId) { return GameEventModuleGimicCodeBreak::tagButtonStartFrom + buttonId; }
    // Lock 1 uses picture 3; a wheel showing value v shows the frame "gimic_3_<wheel>_<v>.png".
    static std::string wheelFrame(int buttonId, int value) {
        return "gimic_3_" + std::to_string(buttonId) + "_" + std::to_string(value) + ".png";
    }
};

TEST_F(CodeBreakTest, OpensWithTheWheelsAtTheirDefaultsOnThePicture) {
    puzzle->show(group, 1);
    ASSERT_TRUE(puzzle->isShown());
    EXPECT_EQ(puzzle->def.gimicId, 1);
    EXPECT_EQ(puzzle->wheelValues, (std::vector<int>{0, 3, 7}));
    EXPECT_TRUE(shows(wheelTag(1), wheelFrame(1, 0)));
    EXPECT_TRUE(shows(wheelTag(3), wheelFrame(3, 7)));  // a default beyond the symbols still shows

    const engine::Node* picture = puzzle->getChildByTag(GameEventModuleGimicCodeBreak::tagImage);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(160, 440));
    EXPECT_EQ(picture->getContentSize().width, pictureWidth);
    // The picture lies under the wheels: the buttons layer is drawn after it.
    EXPECT_LT(picture->getLocalZOrder(),
              puzzle->getChildByTag(GameEventModuleGimicCodeBreak::tagButtonsLayer)->getLocalZOrder());
    // Picture point {20,100} of the 280-point picture hanging from (160, 440).
    EXPECT_EQ(piece(wheelTag(1))->getPosition(), engine::Vec2(40, 340));
    // With the anchor at the top left, the position is the wheel's upper left corner. The
    // picture's left edge is at 160 - 140 = 20, so x is 20 + 20 = 40 and y is 440 - 100 = 340.
    EXPECT_EQ(piece(wheelTag(1))->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(puzzle->getChildByTag(GameEventModuleGimicCodeBreak::tagClose)->getPosition(), engine::Vec2(160, 160));
    EXPECT_TRUE(delegate.reports.empty());
}

TEST_F(CodeBreakTest, EachTapTurnsOneWheelAndAMatchingCodeReportsItsEvent) {
    // One tap and what must hold after it. The lock stays open for the whole table, so each row
    // continues from the values of the row before and the order of rows matters.
    struct Turn {
        int wheel;
        std::vector<int> values;
        Reports reports;
    };
    puzzle->show(group, 1);
    for (const Turn& turn : {
             Turn{1, {1, 3, 7}, {}},
             Turn{2, {1, 0, 7}, {}},  // 3 of 4 symbols wraps to 0
             Turn{2, {1, 1, 7}, {}},
             Turn{2, {1, 2, 7}, {"launch 901"}},
             // Beyond its symbols a wheel turns to 0; [1, 2] comes before [1, 2, 0] in the file,
             // and the longer-than-the-wheels code before both never matches.
             Turn{3, {1, 2, 0}, {"launch 901"}},
             Turn{2, {1, 3, 0}, {}},
         }) {
        SCOPED_TRACE("wheel " + std::to_string(turn.wheel));
        // Cleared before each tap, so a row sees only the report its own turn caused.
        delegate.reports.clear();
        harness.tap(centreOf(wheelTag(turn.wheel)));
        EXPECT_EQ(puzzle->wheelValues, turn.values);
        EXPECT_TRUE(shows(wheelTag(turn.wheel), wheelFrame(turn.wheel, turn.values[turn.wheel - 1])));
        // A code shorter than the number of wheels is compared with the first ones only: [1, 2]
        // matches 1, 2, 7 as well as 1, 2, 0. When two codes fit, the earlier in the file wins,
        // hence 901 twice.
        EXPECT_EQ(delegate.reports, turn.reports);
    }
}

TEST_F(CodeBreakTest, ACodeMetByTheDefaultsMatchesOnlyAfterTurnsAndOverlapsTurnTheEarlierWheel) {
    puzzle->show(group, 2);
    // The opening values already satisfy a code, as asking directly shows, but nothing is reported
    // until a wheel is turned.
    EXPECT_EQ(puzzle->checkCode(), 903);
    EXPECT_TRUE(delegate.reports.empty());
    // Wheel 2 overlaps wheel 1 at picture point {50,40}.
    const engine::Vec2 overlap = Qv::GameEventModuleAbstract::fromPictureSpace({50, 40}, pictureWidth);
    harness.tap(overlap);
    // Only wheel 1 moved although the point lies on both wheels, so one tap never turns two.
    EXPECT_EQ(puzzle->wheelValues, (std::vector<int>{1, 0, 0}));
    EXPECT_TRUE(delegate.reports.empty());
    harness.tap(overlap);
    // The second tap wraps wheel 1 from 1 back to 0. The values are the same as at the opening,
    // but now they come from a turn, so 903 is reported.
    EXPECT_EQ(puzzle->wheelValues, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(delegate.reports, Reports{"launch 903"});
}

TEST_F(CodeBreakTest, EveryTurnPlaysTheLockSoundOnceAndOtherTapsAreSilent) {
    puzzle->show(group, 1);
    EXPECT_TRUE(audio().isEffectPreloaded("se_5.mp3"));
    harness.tap(outside);
    EXPECT_TRUE(playedEffects().empty());
    harness.tap(centreOf(wheelTag(1)));
    harness.tap(centreOf(wheelTag(3)));
    // Two copies of the same call: one sound for each turn and none for the tap outside.
    EXPECT_EQ(playedEffects(), std::vector<std::string>(2, "playEffect se_5.mp3 loop=0 pitch=1 pan=0 gain=1"));

    puzzle->dismiss();
    // Drops the sounds of the first lock, so the empty list at the end speaks only for the lock
    // without a sound.
    audio().clearCalls();
    puzzle->show(group, 2);  // no "SE"
    harness.tap(centreOf(wheelTag(1)));
    EXPECT_EQ(puzzle->wheelValues[0], 1);
    EXPECT_TRUE(playedEffects().empty());
}

TEST_F(CodeBreakTest, ClosingForgetsTheTurnsAndAReportThatClosesAtOnceIsSafe) {
    puzzle->show(group, 2);
    // The delegate closes the puzzle from inside the report, while the tap that caused it is still
    // being handled. Nothing after the report may rely on the wheels or the definition still being
    // there.
    delegate.duringReport = [this] { puzzle->dismiss(); };
    harness.tap(centreOf(wheelTag(3)));
    // Wheel 3 goes from 0 to 1 and back to 0; only the second turn meets the code and triggers the
    // closing.
    harness.tap(centreOf(wheelTag(3)));
    EXPECT_EQ(delegate.reports, Reports{"launch 903"});
    EXPECT_FALSE(puzzle->isShown());
    EXPECT_EQ(puzzle->def.gimicId, -1);
    EXPECT_EQ(puzzle->getChildByTag(GameEventModuleGimicCodeBreak::tagImage), nullptr);
    EXPECT_EQ(puzzle->getChildByTag(GameEventModuleGimicCodeBreak::tagButtonsLayer)->getChildrenCount(), 0u);

    // Without this, a later match would close the puzzle again.
    delegate.duringReport = nullptr;
    puzzle->show(group, 2);
    EXPECT_EQ(puzzle->wheelValues, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(puzzle->getChildByTag(GameEventModuleGimicCodeBreak::tagButtonsLayer)->getChildrenCount(), 3u);
}

TEST_F(CodeBreakTest, ALockTheFileLacksClosesThePuzzleWithoutReport) {
    // Two ways to fail: the first group has a file but no lock 77, the second has no file at all.
    for (int groupWithoutFile : {group, 91}) {
        // A good lock is opened first, so there are a picture and wheels that the failed opening
        // must remove.
        puzzle->show(group, 1);
        puzzle->show(groupWithoutFile, 77);
        EXPECT_FALSE(puzzle->isShown());
        EXPECT_EQ(puzzle->getChildByTag(GameEventModuleGimicCodeBreak::tagImage), nullptr);
        EXPECT_TRUE(puzzle->wheelValues.empty());
        // The point lies inside wheel 1 as it stood, whose corner was at (40, 340). The tap must
        // meet nothing and report nothing.
        harness.tap({60, 312});  // where wheel 1 was
    }
    EXPECT_TRUE(delegate.reports.empty());
}

TEST_F(CodeBreakTest, AWheelWithoutFramesIsNamedWithItsDefinitionAndTheLockStillOpens) {
    puzzle->show(group, 3);
    // The warning names the frame, the file, the lock and the code entry, and must appear exactly
    // once.
    EXPECT_EQ(warningsWith({"gimic_3_12_0.png", "gimic_code_break_90.plist", "gimicId 3", "reactCodes[0]"}).size(),
              1u);
    // The wheel is still created without its picture. This check is fatal, so the test stops here
    // if it is missing.
    ASSERT_NE(piece(wheelTag(12)), nullptr);
    EXPECT_TRUE(puzzle->isShown());
}

}  // namespace
