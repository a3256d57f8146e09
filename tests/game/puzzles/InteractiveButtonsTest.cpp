/*
 * Tests the puzzle in which pressing a button advances panels by set distances. A tap goes through
 * the harness to the puzzle, which adds the button's distances to panelValues, each wrapping at
 * its panel's number of states, and then compares the values with the patterns; a match is
 * reported to the delegate. Buttons only flash when pressed, while panels keep their state until
 * the puzzle closes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuzzleStage.h"
#include "game/modules/GameEventModuleGimicInteractiveButtons.h"

using Qv::GameEventModuleGimicInteractiveButtons;
using namespace puzzletest;

namespace {

class InteractiveButtonsTest : public PuzzleStage<GameEventModuleGimicInteractiveButtons> {
protected:
    static int buttonTag(int buttonId) {
        return GameEventModuleGimicInteractiveButtons::tagButtonsStartFrom + buttonId;
    }
    // Panels have a tag range of their own, so button 1 and panel 1 can exist side by side.
    static int panelTag(int panelId) { return GameEventModuleGimicInteractiveButtons::tagPanelsStartFrom + panelId; }
    // The fixture puzzles use picture 4: "gimic_4_<id>_<look>.png".
    static std::string frameOf(int id, const std::string& look) {
        // Buttons and panels share this name pattern and differ in the look: "on" or "off" for a
        // button, the state number for a panel.
        return "gimic_4_" + std::to_string(id) + "_" + look + ".png";
    }
};

TEST_F(InteractiveButtonsTest, OpensWithButtonsAndPanelsAtTheirDefaultsOnThePicture) {
    puzzle->show(group, 1);
    ASSERT_TRUE(puzzle->isShown());
    EXPECT_EQ(puzzle->panelValues, (std::vector<int>{2, 0, 0}));
    for (int id : {1, 2, 3}) EXPECT_TRUE(shows(buttonTag(id), frameOf(id, "off"))) << "button " << id;
    EXPECT_TRUE(shows(panelTag(1), frameOf(1, "2")));
    EXPECT_TRUE(shows(panelTag(3), frameOf(3, "0")));
    // Picture points {20,20} and {20,150} of the 280-point picture hanging from (160, 440).
    EXPECT_EQ(piece(buttonTag(1))->getPosition(), engine::Vec2(40, 420));
    // The picture's left edge is at 160 - 140 = 20, so x is 20 + 20 = 40, and y is 440 - 150 =
    // 290.
    EXPECT_EQ(piece(panelTag(1))->getPosition(), engine::Vec2(40, 290));
    EXPECT_LT(puzzle->getChildByTag(GameEventModuleGimicInteractiveButtons::tagImage)->getLocalZOrder(),
              puzzle->getChildByTag(GameEventModuleGimicInteractiveButtons::tagButtonsLayer)->getLocalZOrder());
    EXPECT_EQ(puzzle->getChildByTag(GameEventModuleGimicInteractiveButtons::tagCloseOn)->getPosition(),
              engine::Vec2(160, 160));
    EXPECT_TRUE(delegate.reports.empty());
}

TEST_F(InteractiveButtonsTest, APressAdvancesItsPanelsAndAMatchingPatternReportsItsEvent) {
    // The puzzle stays open for the whole table, so each row starts from the values of the row
    // before. Button 1 adds 2, 1 and 0 to the three panels, button 3 adds 1, 0 and 1. In the last
    // row panel 3 goes from 1 to 0, as it has two states.
    struct Press {
        int button;
        std::vector<int> values;
        Reports reports;
    };
    puzzle->show(group, 1);
    for (const Press& press : {
             Press{2, {2, 0, 0}, {}},  // all distances 0: nothing changes, the check still runs
             // Panel 1 of 3 states at 2 advanced by 2 gives 1; [1, 1] comes before [1, 1, 0],
             // and the longer-than-the-panels pattern before both never matches.
             Press{1, {1, 1, 0}, {"launch 951"}},
             Press{3, {2, 1, 1}, {}},
             Press{1, {1, 2, 1}, {}},
             Press{3, {2, 2, 0}, {"launch 953"}},
         }) {
        SCOPED_TRACE("button " + std::to_string(press.button));
        // Limits the check below to what this press reports.
        delegate.reports.clear();
        harness.tap(centreOf(buttonTag(press.button)));
        EXPECT_EQ(puzzle->panelValues, press.values);
        // All three panels are compared, not just the moved ones, so a panel that changed its
        // picture without cause is noticed too.
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(shows(panelTag(k + 1), frameOf(k + 1, std::to_string(press.values[k])))) << "panel " << k + 1;
        EXPECT_EQ(delegate.reports, press.reports);
    }
}

TEST_F(InteractiveButtonsTest, APressedButtonFlashesItsPressedLookForATenthOfASecond) {
    puzzle->show(group, 1);
    // The touch is sent in two halves, so the pressed look can be seen before the finger is
    // lifted.
    harness.touch(engine::InputEvent::Type::TouchBegan, centreOf(buttonTag(2)));
    EXPECT_TRUE(shows(buttonTag(2), frameOf(2, "on")));
    harness.touch(engine::InputEvent::Type::TouchEnded, centreOf(buttonTag(2)));
    // After this time the button must have its normal look back without any further touch.
    harness.advance(0.1);
    EXPECT_TRUE(shows(buttonTag(2), frameOf(2, "off")));
    EXPECT_TRUE(shows(buttonTag(1), frameOf(1, "off")));
}

TEST_F(InteractiveButtonsTest, PanelsThatOpenInAWinningStateNeedOnePress) {
    puzzle->show(group, 2);
    // The panels match a pattern from the start, but opening the puzzle doesn't report it.
    EXPECT_EQ(puzzle->checkPattern(), 961);
    EXPECT_TRUE(delegate.reports.empty());
    // A tap beside the buttons is not a press, so it runs no check. The button order puzzle
    // differs here: there any touch checks again.
    harness.tap(outside);
    EXPECT_TRUE(delegate.reports.empty());
    harness.tap(centreOf(buttonTag(1)));
    EXPECT_EQ(delegate.reports, Reports{"launch 961"});
}

TEST_F(InteractiveButtonsTest, EveryPressPlaysThePuzzleSoundOnceAndOtherTapsAreSilent) {
    puzzle->show(group, 1);
    EXPECT_TRUE(audio().isEffectPreloaded("se_7.mp3"));
    harness.tap(outside);
    EXPECT_TRUE(playedEffects().empty());
    harness.tap(centreOf(buttonTag(2)));
    harness.tap(centreOf(buttonTag(3)));
    // Button 2 moves no panel, yet its press is heard like that of button 3. The tap outside adds
    // no sound.
    EXPECT_EQ(playedEffects(), std::vector<std::string>(2, "playEffect se_7.mp3 loop=0 pitch=1 pan=0 gain=1"));

    puzzle->dismiss();
    audio().clearCalls();
    puzzle->show(group, 2);  // no "SE"
    harness.tap(centreOf(buttonTag(1)));
    // The newest report shows that the press was taken, so the silence comes from the missing
    // sound name and not from a missed tap. Earlier reports were not cleared, hence back().
    EXPECT_EQ(delegate.reports.back(), "launch 961");
    EXPECT_TRUE(playedEffects().empty());
}

TEST_F(InteractiveButtonsTest, ClosingForgetsThePanelStatesAndAReportThatClosesAtOnceIsSafe) {
    puzzle->show(group, 1);
    // The delegate closes the puzzle in the middle of the press that caused the report, so the
    // rest of that press must cope with removed buttons and a reset definition.
    delegate.duringReport = [this] { puzzle->dismiss(); };
    // One press is enough: button 1 takes the panels from 2, 0, 0 to 1, 1, 0, which meets pattern
    // 951.
    harness.tap(centreOf(buttonTag(1)));
    EXPECT_EQ(delegate.reports, Reports{"launch 951"});
    EXPECT_FALSE(puzzle->isShown());
    EXPECT_EQ(puzzle->def.gimicId, -1);
    EXPECT_EQ(puzzle->getChildByTag(GameEventModuleGimicInteractiveButtons::tagButtonsLayer)->getChildrenCount(), 0u);
    // Runs longer than the flash lasts, so a leftover step of it would act on a button that no
    // longer exists.
    harness.advance(0.2);  // the flash of the removed button ends with it

    delegate.duringReport = nullptr;
    puzzle->show(group, 1);
    // Reopening starts from the defaults again and not from the 1, 1, 0 reached before.
    EXPECT_EQ(puzzle->panelValues, (std::vector<int>{2, 0, 0}));
    EXPECT_TRUE(shows(panelTag(1), frameOf(1, "2")));
}

TEST_F(InteractiveButtonsTest, APuzzleTheFileLacksClosesThePuzzleWithoutReport) {
    // The first group has a file without puzzle 77, the second has no file; both must end the same
    // way.
    for (int groupWithoutFile : {group, 91}) {
        // Something must be open first, so that the failed opening has a picture and panels to
        // clear away.
        puzzle->show(group, 1);
        puzzle->show(groupWithoutFile, 77);
        EXPECT_FALSE(puzzle->isShown());
        EXPECT_EQ(puzzle->getChildByTag(GameEventModuleGimicInteractiveButtons::tagImage), nullptr);
        EXPECT_TRUE(puzzle->panelValues.empty());
        // Button 1 had its upper left corner at (40, 420), so this point was inside it. With the
        // button gone, it must cause no report.
        harness.tap({64, 396});  // where button 1 was
    }
    EXPECT_TRUE(delegate.reports.empty());
}

}  // namespace
