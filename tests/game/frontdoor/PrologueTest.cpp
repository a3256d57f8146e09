/*
 * Plays the first prologue scene and checks its rolling text, the slow button, the change to
 * Prologue2 with its music, and the link buttons set among the text. The height of the text layer
 * measures the progress, and the phases 0, 1 and 2 follow as it rises. The tests wait for a phase
 * or a height where they can, because slow mode changes how long the roll takes.
 */
#include <gtest/gtest.h>

#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "game/app/GameLinks.h"
#include "game/cutscenes/Prologue.h"
#include "game/cutscenes/Prologue2.h"
#include "tests/game/frontdoor/FrontdoorTest.h"

namespace frontdoor {
namespace {

class PrologueTest : public FrontdoorTest {
protected:
    Prologue& startPrologue() {
        runFirstScene(&Prologue::createScene);
        return *layerAs<Prologue>();
    }
    static float textY(const Prologue& prologue) {
        return prologue.getChildByTag(Prologue::tagTextLayer)->getPositionY();
    }
    // Null when the menu has no such child or the child is of another class; the menu itself must
    // exist.
    static engine::MenuItemImage* slowButton(const Prologue& prologue) {
        return dynamic_cast<engine::MenuItemImage*>(
            prologue.getChildByTag(Prologue::tagMenu)->getChildByTag(Prologue::tagSlow));
    }
    // The texture's name is the picture file, which tells the two states of the button apart.
    static std::string normalImageOf(const engine::MenuItemImage* button) {
        return static_cast<const engine::Sprite*>(button->getNormalImage())->getTexture()->getName();
    }
};

TEST_F(PrologueTest, TheRollIsSlowThenFastWithASlowButtonThenSlowAgainAndLeaves) {
    // Whether slow mode is switched back on by hand before the last phase.
    for (const bool slowedByHand : {false, true}) {
        SCOPED_TRACE(slowedByHand);
        // Each round gets a fresh scene and harness, so no pointer from the round before may be
        // used.
        Prologue& prologue = startPrologue();
        engine::MenuItemImage* slow = slowButton(prologue);
        ASSERT_NE(slow, nullptr);
        EXPECT_EQ(prologue.getPhase(), 0u);
        EXPECT_TRUE(prologue.isSlowMode());
        EXPECT_FALSE(slow->isVisible());

        harness->advance(1);
        // 100 ticks of 0.5 points make 50, and the tolerance of 1.5 is three ticks.
        EXPECT_NEAR(textY(prologue), 50, 1.5) << "0.5 points every 0.01 s";

        ASSERT_TRUE(advanceUntil([&] { return prologue.getPhase() == 1; }, 20));
        EXPECT_GE(textY(prologue), Prologue::fastFrom);
        EXPECT_FALSE(prologue.isSlowMode());
        EXPECT_TRUE(slow->isVisible());
        EXPECT_TRUE(slow->isEnabled());
        // The phase changes on the tick that reaches the limit, possibly a little above it, so the
        // speed is measured from the real height and not from the constant.
        const float fastFrom = textY(prologue);
        harness->advance(0.5);
        // 50 ticks of 10 points make 500, and the tolerance of 20 is two ticks.
        EXPECT_NEAR(textY(prologue) - fastFrom, 500, 20) << "10 points every 0.01 s";

        // The button toggles slow mode and shows which mode a press leads to.
        tapNode(slow);
        EXPECT_TRUE(prologue.isSlowMode());
        EXPECT_EQ(normalImageOf(slow), "prologue_button_slow_on.png");
        tapNode(slow);
        EXPECT_FALSE(prologue.isSlowMode());
        EXPECT_EQ(normalImageOf(slow), "prologue_button_slow_off.png");
        if (slowedByHand) {
            // The press comes 50 points before the last phase, so slow mode is already on when
            // phase 2 begins. That phase must set it, not toggle it, or the roll would turn fast
            // here.
            ASSERT_TRUE(advanceUntil([&] { return textY(prologue) > Prologue::slowAgainFrom - 50; }, 10));
            tapNode(slow);
            EXPECT_TRUE(prologue.isSlowMode());
        }

        ASSERT_TRUE(advanceUntil([&] { return prologue.getPhase() == 2; }, 120));
        EXPECT_TRUE(prologue.isSlowMode());
        EXPECT_FALSE(slow->isVisible());
        EXPECT_FALSE(slow->isEnabled());

        ASSERT_TRUE(advanceUntil([&] { return prologue.isSkipDone(); }, 3));
        EXPECT_GE(textY(prologue), Prologue::endsAt);
        ASSERT_TRUE(advanceUntilSettledOn<Prologue2>(3.1));
        EXPECT_EQ(audio->getMusicFile(), "bgm_2.mp3") << "after the 2-s fade-out";
        EXPECT_TRUE(audio->isMusicPreloaded("se_11.mp3"));
        EXPECT_TRUE(audio->isMusicPreloaded("bgm_3.mp3"));
    }
}

TEST_F(PrologueTest, TheLinkButtonsAmongTheTextOpenTheEarlierGames) {
    Qv::GameLinks links;
    links.prologueLinks = {
        {{"ios://first", "https://store.test/first"}, {"ios://second", "https://store.test/second"}}};
    // SetUp puts default links back before each test, so nothing has to be restored here.
    Qv::GameLinks::set(links);
    Prologue& prologue = startPrologue();
    const engine::Node* text = prologue.getChildByTag(Prologue::tagTextLayer);
    // The link menu is the last child of the text layer and so moves up with the text.
    const engine::Node* linkMenu = text->getChildren().back();
    ASSERT_EQ(linkMenu->getChildrenCount(), 2u);
    for (size_t link = 0; link < 2; ++link) {
        SCOPED_TRACE(link);
        const engine::Node* button = linkMenu->getChildren()[link];
        // The point {0, 0} is the button's lower left corner. It starts too low to be tapped, so
        // the roll runs until the corner is above 150.
        ASSERT_TRUE(advanceUntil([button] { return button->convertToWorldSpace({0, 0}).y > 150; }, 60));
        plugins.clear();
        tapNode(button);
        EXPECT_EQ(plugins.lines(), std::vector<std::string>{"ShareIntent share {type=url, url=https://store.test/" +
                                                            std::string(link == 0 ? "first" : "second") + "}"});
        // The logged events pile up over the test, so the last one belongs to this tap.
        EXPECT_EQ(bridgeCalls("gameCenterAchievementSubmit").back(), "prologue_" + std::to_string(link + 1));
    }
}

}  // namespace
}  // namespace frontdoor
