/*
 * Opens a two-answer question by group and id, taps the answers at points taken from their
 * bounding boxes, and compares what the stage's delegate was told. An answer with an event reports
 * "launch" and its number, one without reports "next". Answering leaves the box open; dismiss()
 * closes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModuleStage.h"
#include "tests/support/LogCapture.h"
#include "engine/nodes/Label.h"
#include "game/modules/GameEventModuleConfirm.h"

using Qv::GameEventModuleConfirm;
using namespace moduletest;

namespace {

constexpr int group = 90;

class ConfirmModuleTest : public ::testing::Test {
protected:
    engine::Label* answer(int tag) const { return static_cast<engine::Label*>(confirm->getChildByTag(tag)); }

    ModuleStage stage;
    // Must stay below stage, because members are initialised in the order of declaration and this
    // one calls stage.add().
    GameEventModuleConfirm* confirm = stage.add(GameEventModuleConfirm::create());
};

TEST_F(ConfirmModuleTest, ShowsTheTwoAnswersCentredInTheUpperAndLowerThirdsOfTheBox) {
    confirm->show(group, 1);
    ASSERT_TRUE(confirm->isShown());
    EXPECT_EQ(confirm->getChildByTag(GameEventModuleConfirm::tagBg)->getPosition(), engine::Vec2(312, 440));
    // The box is 120 × 140 points with its top right corner at (312, 440).
    const engine::Label* upper = answer(GameEventModuleConfirm::tagAffirmative);
    const engine::Label* lower = answer(GameEventModuleConfirm::tagNegative);
    EXPECT_EQ(upper->getString(), "是");
    EXPECT_EQ(lower->getString(), "否");
    EXPECT_EQ(upper->getFontSize(), 16);
    // Half the box width left of its right edge: 312 - 60 = 252. A third of the height is about
    // 46.67, so the answers stand at about 397.33 and 346.67.
    EXPECT_FLOAT_EQ(upper->getPositionX(), 252);
    EXPECT_FLOAT_EQ(upper->getPositionY(), 440 - 140.0f / 3 + 4);
    EXPECT_FLOAT_EQ(lower->getPositionX(), 252);
    EXPECT_FLOAT_EQ(lower->getPositionY(), upper->getPositionY() - 140.0f / 3 - 4);
}

TEST_F(ConfirmModuleTest, AnAnswerIsHitOnlyOnItsOwnTextAndReportsOnEveryTap) {
    confirm->show(group, 1);
    const engine::Rect upper = answer(GameEventModuleConfirm::tagAffirmative)->getBoundingBox();
    const engine::Rect lower = answer(GameEventModuleConfirm::tagNegative)->getBoundingBox();
    // An empty text would have no width, and the taps beside and inside it would then prove
    // nothing.
    ASSERT_GT(upper.size.width, 0);

    // In the box's upper third, level with the answer, but beside its text.
    stage.harness.tap({upper.getMinX() - 6, upper.getMidY()});
    stage.harness.tap({upper.getMaxX() + 6, upper.getMidY()});
    EXPECT_TRUE(stage.delegate.reports.empty());

    stage.harness.tap({upper.getMidX(), upper.getMidY()});
    // One point inside the lower right corner, so the whole rectangle of the text counts and not
    // just its middle. The second report shows that the first tap did not lock the box.
    stage.harness.tap({upper.getMaxX() - 1, upper.getMinY() + 1});
    EXPECT_EQ(stage.delegate.reports, (std::vector<std::string>{"launch 31", "launch 31"}));

    stage.delegate.reports.clear();
    stage.harness.tap({lower.getMidX(), lower.getMidY()});
    EXPECT_EQ(stage.delegate.reports, std::vector<std::string>{"next"}) << "an answer without an event";
    EXPECT_TRUE(confirm->isShown()) << "the started script closes the box";
}

TEST_F(ConfirmModuleTest, AQuestionTheFileLacksReportsAtOnceAndStaysHidden) {
    // Has to exist before show(), which logs the warning at once. The "next" report lets the
    // script go on when there is no box to answer.
    testsupport::LogCapture warnings;
    confirm->show(group, 77);
    EXPECT_EQ(stage.delegate.reports, std::vector<std::string>{"next"});
    EXPECT_FALSE(confirm->isShown());
    EXPECT_EQ(warnings.matching({"confirm_90.plist", "group 90", "confirmId 77"}).size(), 1u);
}

TEST_F(ConfirmModuleTest, DismissHidesTheBoxAndMarksItClosed) {
    confirm->show(group, 1);
    confirm->dismiss();
    EXPECT_FALSE(confirm->isShown());
    // A confirmId of 0 stands for no open question. The labels keep their old text, so the text
    // cannot tell whether the box is open.
    EXPECT_EQ(confirm->def.confirmId, 0);
    EXPECT_EQ(answer(GameEventModuleConfirm::tagAffirmative)->getString(), "是");
}

}  // namespace
