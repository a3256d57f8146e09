// The credits rolls and the epilogues: where each kind of roll leads and when, the hidden
// thanks of item 48, and the good-ending mark that the last epilogue saves even when skipped.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/RefPtr.h"
#include "game/cutscenes/AfterCredit.h"
#include "game/cutscenes/AfterCreditTrue.h"
#include "game/cutscenes/BBA.h"
#include "game/cutscenes/Credit.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"
#include "game/persistence/Sqlite.h"
#include "game/scenes/Review.h"
#include "game/scenes/Title.h"
#include "game/sound/JukeBox.h"
#include "tests/game/frontdoor/FrontdoorTest.h"

namespace frontdoor {
namespace {

// Gives each test a save with a default player and flags, because the rolls look for an item in it
// and the last epilogue writes its mark there.
class CreditsTest : public FrontdoorTest {
protected:
    void SetUp() override {
        FrontdoorTest::SetUp();
        ASSERT_TRUE(Qv::Sqlite::getInstance()->initDbIfNeeded());
        Qv::ModelPlayer::createDefaultPlayer();
        Qv::ModelPlayerFlag::createDefaultFlags(static_cast<unsigned int>(Qv::ModelPlayer::find().id), 16);
    }
    static void giveItem(long item) {
        Qv::PlayerDef player = Qv::ModelPlayer::find();
        Qv::ModelPlayer::addItem(player, item);
    }
    // An achievement counts once its name has been sent to the host through the bridge. Earlier
    // submissions stay in the record until the plugins are cleared.
    bool achieved(const std::string& name) const {
        const std::vector<std::string> names = bridgeCalls("gameCenterAchievementSubmit");
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // The skip button of a scene: the first item of the menu with the tag.
    engine::Node* skipButton(int menuTag) const {
        // Gives null for a missing or empty menu, so that a caller can assert on it.
        engine::Node* menu = layer()->getChildByTag(menuTag);
        return menu && !menu->getChildren().empty() ? menu->getChildren().front() : nullptr;
    }
};

TEST_F(CreditsTest, TheShortRollPlaysItsMusicAndReturnsToTheTitleAfterEightSeconds) {
    runFirstScene([] { return Credit::createScene(3); });
    harness->advance(2.5);
    EXPECT_EQ(Qv::JukeBox::getInstance()->getCurrentBGM(), 10u);
    // That makes 2.5 + 9 = 11.5 s, just short of the 2 + 8 + 2 = 12 s after which the roll leaves.
    harness->advance(9);  // 2 s still, the 8 s roll, not yet the 2 s after it
    EXPECT_NE(layerAs<Credit>(), nullptr);
    ASSERT_TRUE(advanceUntilSettledOn<Title>(9));
    EXPECT_FALSE(achieved("hidden_credit"));
}

// The hidden thanks need both the second kind of roll and item 48. Kind 1 with the item behaves as
// usual, and so does kind 2 without it. When the thanks are shown, the skip menu is hidden.
TEST_F(CreditsTest, TheFullRollsLeadToTheirEpiloguesAndOnlyItem48ShowsTheHiddenThanks) {
    const struct {
        int kind;
        bool holdsItem48;
        bool skipShown;
        bool hiddenCredit;
    } cases[] = {{1, true, true, false}, {2, false, true, false}, {2, true, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.holdsItem48 ? " with item 48" : ""));
        // Forgets the submissions of the previous case, which achieved would otherwise still find.
        plugins.clear();
        if (c.holdsItem48) giveItem(48);
        runFirstScene([kind = c.kind] { return Credit::createScene(kind); });
        ASSERT_NE(skipButton(Credit::tagMenu), nullptr);
        // The button exists in each case; it is the menu around it that is shown or hidden.
        EXPECT_EQ(layer()->getChildByTag(Credit::tagMenu)->isVisible(), c.skipShown);
        EXPECT_LT(layerAs<Credit>()->getRollEnd(), 0.0f);
        harness->advance(57);  // the roll has not ended yet
        EXPECT_NE(layerAs<Credit>(), nullptr);
        const bool arrived = c.kind == 1 ? advanceUntilSettledOn<AfterCredit>(10)
                                         : advanceUntilSettledOn<AfterCreditTrue>(10);
        EXPECT_TRUE(arrived);
        EXPECT_EQ(achieved("hidden_credit"), c.hiddenCredit);
        Qv::PlayerDef player = Qv::ModelPlayer::find();
        // Takes the item back, so that the next case starts without it.
        Qv::ModelPlayer::removeItem(player, 48);
    }
}

TEST_F(CreditsTest, TheSkipButtonOfTheRollLeavesAtOnceAndASecondPressIsIgnored) {
    runFirstScene([] { return Credit::createScene(2); });
    auto* credits = layerAs<Credit>();
    // Holds a reference of its own, so the button can be tapped a second time even if the scene
    // lets go of it.
    const engine::RefPtr<engine::Node> button(skipButton(Credit::tagMenu));
    tapNode(button.get());
    EXPECT_TRUE(credits->isSkipDone());
    tapNode(button.get());
    // Seven seconds are far less than the full roll, which is still running after 57, so the
    // arrival must come from the skip.
    ASSERT_TRUE(advanceUntilSettledOn<AfterCreditTrue>(7));
}

// The mark is one part of systemFlag, so it is masked out before comparing. It has to be set right
// after the tap, before the next scene arrives; a save made only at the natural end would miss it.
TEST_F(CreditsTest, TheLastEpilogueMarksTheGoodEndingEvenWhenSkipped) {
    runFirstScene(&BBA::createScene);
    EXPECT_EQ(Qv::ModelPlayer::find().systemFlag & BBA::goodEndingMark, 0u);
    harness->advance(0.5);
    tapNode(skipButton(BBA::tagMenu));
    EXPECT_EQ(Qv::ModelPlayer::find().systemFlag & BBA::goodEndingMark, BBA::goodEndingMark);
    EXPECT_TRUE(achieved("goodend_1"));
    ASSERT_TRUE(advanceUntilSettledOn<Review>(9));
}

TEST_F(CreditsTest, TheFirstEpilogueEndsInTheReviewSceneWithItsAchievement) {
    runFirstScene(&AfterCredit::createScene);
    harness->advance(0.5);
    tapNode(skipButton(AfterCredit::tagMenu));
    EXPECT_TRUE(achieved("end_1"));
    // This epilogue also ends in the review scene, but it must leave the good-ending mark unset.
    EXPECT_EQ(Qv::ModelPlayer::find().systemFlag & BBA::goodEndingMark, 0u);
    ASSERT_TRUE(advanceUntilSettledOn<Review>(9));
}

}  // namespace
}  // namespace frontdoor
