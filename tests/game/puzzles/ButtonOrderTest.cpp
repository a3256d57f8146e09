/*
 * Tests the puzzle in which buttons must be pressed in a given order. Taps go through the stage's
 * harness to the opened puzzle, which adds entries to enteredOrder, compares the end of that list
 * with its orders and reports a match to the delegate. Time matters: presses close together merge
 * into one entry, so the helpers control the gap between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PuzzleStage.h"
#include "engine/input/Touch.h"
#include "game/modules/GameEventModuleGimicButtonOrder.h"

using Qv::GameEventModuleGimicButtonOrder;
using namespace puzzletest;

namespace {

class ButtonOrderTest : public PuzzleStage<GameEventModuleGimicButtonOrder> {
protected:
    // Buttons are found by tag, which is a fixed start plus the id, so tests can speak of ids
    // alone.
    static int buttonTag(int buttonId) { return GameEventModuleGimicButtonOrder::tagButtonStartFrom + buttonId; }
    // The fixture puzzles use picture 5: "gimic_5_<id>_<look>.png".
    static std::string frameOf(int id, const std::string& look) {
        return "gimic_5_" + std::to_string(id) + "_" + look + ".png";
    }
    // A press of a button, then enough game time that the next press is a separate entry.
    void press(int buttonId) {
        harness.tap(centreOf(buttonTag(buttonId)));
        // 0.1 s is well beyond the merging gap: the cases below show that taps four frames apart
        // already count as two.
        harness.advance(0.1);
    }
    // Touches that begin together in one touch event, on the buttons' centres.
    void pressTogether(const std::vector<int>& buttonIds) {
        // Owns the touches while the second vector passes plain pointers to the puzzle; both last
        // until the begin and the end have been handled.
        std::vector<std::unique_ptr<engine::Touch>> fingers;
        std::vector<engine::Touch*> touches;
        for (size_t i = 0; i < buttonIds.size(); ++i) {
            fingers.push_back(
                std::make_unique<engine::Touch>(static_cast<int>(i) + 1, centreOf(buttonTag(buttonIds[i]))));
            touches.push_back(fingers.back().get());
        }
        // The puzzle is called directly, because tapping through the harness would deliver the
        // touches one after another and not in one event.
        puzzle->respondOnTouchesBegan(touches, nullptr);
        puzzle->respondOnTouchesEnded(touches, nullptr);
    }
};

TEST_F(ButtonOrderTest, OpensWithUnlitButtonsAndAnEmptyInput) {
    // A leftover entry is planted before opening, so the empty list below proves that show()
    // clears it.
    puzzle->enteredOrder = {9};
    puzzle->show(group, 1);
    ASSERT_TRUE(puzzle->isShown());
    EXPECT_TRUE(puzzle->enteredOrder.empty());
    for (int id = 1; id <= 7; ++id) EXPECT_TRUE(shows(buttonTag(id), frameOf(id, "off"))) << "button " << id;
    // Picture point {70,10} of the 280-point picture hanging from (160, 440): the top-left corner.
    EXPECT_EQ(piece(buttonTag(2))->getPosition(), engine::Vec2(90, 430));
    // A point on a button finds its sprite, and a point outside finds none.
    EXPECT_EQ(puzzle->getSpriteByPoint(centreOf(buttonTag(2))), piece(buttonTag(2)));
    EXPECT_EQ(puzzle->getSpriteByPoint(outside), nullptr);
    EXPECT_TRUE(audio().isEffectPreloaded("se_7.mp3"));
}

TEST_F(ButtonOrderTest, AnOrderMatchesTheEndOfTheInputWhateverCameBefore) {
    puzzle->show(group, 1);
    // Three entries that don't yet complete an order. The 3 that follows does, as the end of 2, 1,
    // 2, 3.
    for (int id : {2, 1, 2}) press(id);
    EXPECT_EQ(puzzle->enteredOrder, (std::vector<int>{2, 1, 2}));
    EXPECT_TRUE(delegate.reports.empty());
    press(3);
    EXPECT_EQ(delegate.reports, Reports{"launch 981"});
    EXPECT_EQ(playedEffects().size(), 4u);
    // The puzzle stays open after a match: the next touch, even outside every button, checks
    // again and reports the same order.
    harness.tap(outside);
    EXPECT_EQ(delegate.reports, (Reports{"launch 981", "launch 981"}));
    // The report came again, but no sound did: only the four presses were heard.
    EXPECT_EQ(playedEffects().size(), 4u);
}

TEST_F(ButtonOrderTest, PressesCloseTogetherMakeOneEntry) {
    struct Case {
        // Both cases tap 2 and then 5. Without a pause they merge into 2 * 100 + 5 = 205; with
        // 0.03 s more they stay 2 and 5, and each form matches a different order.
        const char* name;
        double pause;  // game time between the two taps' ends and beginnings
        std::vector<int> entries;
        Reports reports;
    } cases[] = {
        {"back to back (2 frames apart)", 0, {205}, {"launch 983"}},
        {"4 frames apart", 0.03, {2, 5}, {"launch 984"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        puzzle->show(group, 1);
        delegate.reports.clear();
        harness.tap(centreOf(buttonTag(2)));
        if (c.pause > 0) harness.advance(c.pause);
        harness.tap(centreOf(buttonTag(5)));
        EXPECT_EQ(puzzle->enteredOrder, c.entries);
        EXPECT_EQ(delegate.reports, c.reports);
        // Lets time pass and closes the puzzle, so the next case starts from a fresh opening.
        harness.advance(0.1);
        puzzle->dismiss();
    }
}

TEST_F(ButtonOrderTest, TwoFingersInOneTouchEventAreOneChordInTheirOrder) {
    puzzle->show(group, 1);
    pressTogether({4, 7});
    // The first finger gives the hundreds: 4 * 100 + 7 = 407. Both presses form a single entry.
    EXPECT_EQ(puzzle->enteredOrder, std::vector<int>{407});
    EXPECT_EQ(delegate.reports, Reports{"launch 982"});
    harness.step();
    EXPECT_TRUE(shows(buttonTag(4), frameOf(4, "on")));
    EXPECT_TRUE(shows(buttonTag(7), frameOf(7, "on")));
    // An ordinary button goes dark again by itself after a moment, unlike a one-way button.
    harness.advance(0.2);
    EXPECT_TRUE(shows(buttonTag(4), frameOf(4, "off")));
}

TEST_F(ButtonOrderTest, TheFirstPressAfterOpeningNeverCombines) {
    puzzle->show(group, 1);
    harness.tap(centreOf(buttonTag(2)));
    puzzle->dismiss();
    puzzle->show(group, 1);
    harness.tap(centreOf(buttonTag(5)));  // two frames after the press before the reopening
    // The gap is short enough to merge, so a press remembered from before the reopening would have
    // given 205 here.
    EXPECT_EQ(puzzle->enteredOrder, std::vector<int>{5});
}

TEST_F(ButtonOrderTest, AOneWayButtonCountsOnceAndStaysLit) {
    puzzle->show(group, 2);
    press(3);
    press(3);
    // The second press of 3 is ignored as a whole: it adds no entry and, as the next check shows,
    // plays no sound.
    EXPECT_EQ(puzzle->enteredOrder, std::vector<int>{3});
    EXPECT_EQ(playedEffects().size(), 1u);
    EXPECT_TRUE(shows(buttonTag(3), frameOf(3, "on")));
    EXPECT_TRUE(delegate.reports.empty());
    press(1);
    EXPECT_EQ(delegate.reports, Reports{"launch 991"});
    EXPECT_TRUE(shows(buttonTag(1), frameOf(1, "on")));
}

TEST_F(ButtonOrderTest, AnOrderWithoutEntriesMatchesTheFirstTouch) {
    puzzle->show(group, 3);
    // A touch outside the buttons adds no entry, but the check still runs, and an order of length
    // zero is the end of any input, even an empty one.
    harness.tap(outside);
    EXPECT_EQ(delegate.reports, Reports{"launch 995"});
    EXPECT_TRUE(playedEffects().empty());  // no sound named
}

TEST_F(ButtonOrderTest, TheCloseButtonCancelsAndAMissingPuzzleClosesWithoutReport) {
    puzzle->show(group, 1);
    press(1);
    harness.tap(onClose);
    // Closing by the button reports an event of its own, whatever has been entered so far.
    EXPECT_EQ(delegate.reports, Reports{"launch 980"});

    delegate.reports.clear();
    puzzle->show(group, 77);
    EXPECT_FALSE(puzzle->isShown());
    EXPECT_EQ(puzzle->getChildByTag(GameEventModuleGimicButtonOrder::tagButtonsLayer)->getChildrenCount(), 0u);
    // Plain coordinates are used because the button is gone, so its centre can't be asked for.
    harness.tap({34, 406});  // where button 1 was
    EXPECT_TRUE(delegate.reports.empty());
}

TEST_F(ButtonOrderTest, APuzzleWhoseOrdersNoPressesMakeIsAnErrorAndDoesNotOpen) {
    puzzle->show(group, 4);
    EXPECT_FALSE(puzzle->isShown());
    // The one warning must name the file, the puzzle and the outcome, so that the faulty data can
    // be found.
    EXPECT_EQ(warningsWith({"gimic_button_order_90.plist", "gimicId 4", "not opened"}).size(), 1u);
}

}  // namespace
