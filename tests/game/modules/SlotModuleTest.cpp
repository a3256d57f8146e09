/*
 * Checks the slot machine in two parts: the draw, where setResult turns a flag and a number into
 * marks and cashOut turns marks into gold, and the handling of drums and buttons. The draw tests
 * call the module directly, without showing it. The button tests show it first and tap its
 * children by tag. The busy flag and the stage's recorded reports tell whether a tap had an
 * effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModuleStage.h"
#include "engine/input/InputEvent.h"
#include "game/modules/slot/GameEventModuleSlot.h"
#include "game/modules/slot/GameEventModuleSlotDrumLayer.h"
#include "game/script/GameBlock4.h"

using Qv::GameEventModuleSlot;
using Qv::GameEventModuleSlotDrumLayer;
using namespace moduletest;

namespace {

class SlotModuleTest : public ::testing::Test {
protected:
    // The flag is static and outlives the fixture; a test that stops early would otherwise pass
    // its enchantment on to the next one.
    void TearDown() override { Qv::GameBlock4::enchantSlot = false; }

    void tapNode(int tag) {
        // The child has to exist, since the pointer is used unchecked. The box is read at each
        // call, so the tap follows the node's present position.
        const engine::Rect box = slot->getChildByTag(tag)->getBoundingBox();
        stage.harness.tap({box.getMidX(), box.getMidY()});
    }

    ModuleStage stage;
    GameEventModuleSlot* slot = stage.add(GameEventModuleSlot::create());
};

// The listed numbers include neighbours on both sides of a change: without favour, 668 still wins
// the top prize while 667 pays nothing, and with favour, 1 gives 10000 where 2 gives 1000. The
// same slot serves all cases, so setResult must replace the earlier marks, not add to them.
TEST_F(SlotModuleTest, TheDrawDecidesTheMarksAndTheirPayout) {
    const struct {
        bool favourable;
        int r;
        std::vector<int> marks;
        int gold;
    } cases[] = {
        {true, 999, {4, 4, 4}, 400},     {true, 31, {6, 6, 6}, 600},      {true, 2, {5, 5, 5}, 1000},
        {true, 1, {1, 1, 1}, 10000},     {false, 668, {1, 1, 1}, 10000},  {false, 667, {4, 3, 3}, 0},
        {false, 0, {5, 2, 2, 2}, 0},     {false, 905, {2, 2, 1, 6}, 20},  {false, 850, {1, 2, 1, 1}, 50},
        {false, 800, {2, 2, 2}, 100},    {false, 750, {3, 3, 3}, 200},    {false, 710, {4, 4, 4}, 400},
        {false, 690, {6, 6, 6}, 600},    {false, 675, {5, 5, 5}, 1000},   {false, 333, {6, 5, 5, 5}, 0},
    };
    for (const auto& c : cases) {
        slot->setResult(c.favourable, c.r);
        EXPECT_EQ(slot->result, c.marks) << c.r;
        EXPECT_EQ(GameEventModuleSlot::cashOut(slot->result), c.gold) << c.r;
    }
}

TEST_F(SlotModuleTest, AnEnchantedSpinWinsTheTopPrizeOnceWhateverTheDraw) {
    Qv::GameBlock4::enchantSlot = true;
    slot->setResult(false, 0);
    EXPECT_EQ(slot->result, (std::vector<int>{1, 1, 1}));
    EXPECT_FALSE(Qv::GameBlock4::enchantSlot);
    // The same draw again: the flag was used up by the first spin, so 0 now gives its ordinary
    // losing marks.
    slot->setResult(false, 0);
    EXPECT_EQ(slot->result, (std::vector<int>{5, 2, 2, 2}));
}

TEST_F(SlotModuleTest, EachDrumStopsOnItsMarkAfterTurningLongerThanTheOneBefore) {
    const auto* left = dynamic_cast<GameEventModuleSlotDrumLayer*>(slot->getChildByTag(GameEventModuleSlot::tagRollLeft));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->currentPosition, 10);
    // From position 10 the left strip reads 6, 6, 2, 3: the mark 3 is three steps ahead, which
    // the machine makes a whole turn longer (19 steps).
    EXPECT_EQ(left->getDistanceForMark(3), 3);
    // The strip shows 6 at the current position and one step on; the nearer one counts, which
    // gives 0.
    EXPECT_EQ(left->getDistanceForMark(6), 0);
    // The result is 0 here too, so a distance of 0 alone does not prove that the drum stands on
    // the mark.
    EXPECT_EQ(left->getDistanceForMark(7), 0) << "a mark the strip lacks";

    GameEventModuleSlotDrumLayer* drum = GameEventModuleSlotDrumLayer::create(1, 11);
    ASSERT_NE(drum, nullptr);
    stage.scene->addChild(drum);
    drum->roll(4, 3, nullptr);
    stage.harness.advance(1.0);
    // Starting from 11, three steps lead to 11 + 3 = 14.
    EXPECT_EQ(drum->currentPosition, 14) << "one mark for every step";
    // Creation can fail and return null, so a caller has to check the pointer before using it.
    EXPECT_EQ(GameEventModuleSlotDrumLayer::create(3, 0), nullptr);
}

TEST_F(SlotModuleTest, WithoutTheStakeTheStartDoesNothingAndTheCloseReportsTheCloseEvent) {
    // The second argument is the event reported by the close button: 65 comes back as "launch 65".
    slot->show(4, 65);
    ASSERT_TRUE(slot->isShown());
    tapNode(GameEventModuleSlot::tagStart);
    EXPECT_FALSE(slot->busy) << "no gold, no spin";
    EXPECT_TRUE(stage.delegate.reports.empty());
    tapNode(GameEventModuleSlot::tagClose);
    EXPECT_EQ(stage.delegate.reports, std::vector<std::string>{"launch 65"});
    EXPECT_TRUE(slot->isShown()) << "the script closes the machine";
}

TEST_F(SlotModuleTest, TheTariffHoldsTheButtonsUntilTheNextTouch) {
    slot->show(4, 65);
    tapNode(GameEventModuleSlot::tagButtonTarrif);
    ASSERT_TRUE(slot->getChildByTag(GameEventModuleSlot::tagTarrif)->isVisible());
    EXPECT_TRUE(slot->busy);
    // While the tariff is open, a touch is spent on hiding it even if it lands on a button, so the
    // same tap has to be repeated to close the machine.
    tapNode(GameEventModuleSlot::tagClose);  // only hides the tariff
    EXPECT_FALSE(slot->getChildByTag(GameEventModuleSlot::tagTarrif)->isVisible());
    EXPECT_TRUE(stage.delegate.reports.empty());
    tapNode(GameEventModuleSlot::tagClose);
    EXPECT_EQ(stage.delegate.reports, std::vector<std::string>{"launch 65"});
}

// The close button acts on release and not on press. The press merely hides it; the release, 40
// points above its top edge, has to bring it back without reporting the close event.
TEST_F(SlotModuleTest, APressThatEndsOffTheButtonDoesNothing) {
    slot->show(4, 65);
    const engine::Rect close = slot->getChildByTag(GameEventModuleSlot::tagClose)->getBoundingBox();
    stage.harness.touch(engine::InputEvent::Type::TouchBegan, {close.getMidX(), close.getMidY()});
    EXPECT_FALSE(slot->getChildByTag(GameEventModuleSlot::tagClose)->isVisible()) << "the pressed look";
    stage.harness.touch(engine::InputEvent::Type::TouchEnded, {close.getMidX(), close.getMaxY() + 40});
    EXPECT_TRUE(slot->getChildByTag(GameEventModuleSlot::tagClose)->isVisible());
    EXPECT_TRUE(stage.delegate.reports.empty());
}

}  // namespace
