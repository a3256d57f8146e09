/*
 * Checks the game over and review scenes after a fade from a scene with music: what they play,
 * where their buttons stand and what they ask of the host. The fixture clears the audio record
 * just before the fade, so the calls found later belong to the scene entered or to what follows
 * it. Button presses are followed through to the title, and the titles made are counted to catch a
 * scene built twice.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/nodes/Sprite.h"
#include "game/app/GameLinks.h"
#include "game/scenes/GameOver.h"
#include "game/scenes/Review.h"
#include "game/scenes/Title.h"
#include "game/sound/JukeBox.h"
#include "tests/game/frontdoor/FrontdoorTest.h"

namespace frontdoor {
namespace {

class EndScenesTest : public FrontdoorTest {
protected:
    // A scene playing music 4, then a fade of `fadeSeconds` into the scene `createScene` makes,
    // run until its entering has finished.
    template <class SceneClass>
    void enterFromPlayingScene(float fadeSeconds) {
        // A fade needs a scene to leave, so an empty one runs first.
        runFirstScene(&engine::Scene::create);
        Qv::JukeBox::getInstance()->playBGM(4);
        audio->clearCalls();
        engine::Director::getInstance().replaceScene(
            engine::TransitionFade::create(fadeSeconds, SceneClass::createScene()));
        // Half a second more than the fade leaves room for the entering to finish.
        ASSERT_TRUE(advanceUntilSettledOn<SceneClass>(fadeSeconds + 0.5));
    }
    // How many title scenes were made so far: each one sends an access log.
    size_t titlesMade() const {
        size_t count = 0;
        // The comparison gives 0 or 1, so the sum is the number of matching requests.
        for (const std::string& url : httpUrls()) count += url.find("/access?") != std::string::npos;
        return count;
    }
};

TEST_F(EndScenesTest, GameOverSilencesTheMusicAndItsButtonReturnsToTheTitleOnce) {
    enterFromPlayingScene<GameOver>(1);
    EXPECT_FALSE(audio->isMusicStarted());
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"se_10.mp3"});
    // The music is silent, yet the jukebox still remembers number 4 as the one to go back to.
    EXPECT_EQ(Qv::JukeBox::getInstance()->getBackBGM(), 4u);

    const engine::Node* button = layer()->getChildByTag(GameOver::tagMenu)->getChildren().at(0);
    EXPECT_EQ(button->getAnchorPoint(), engine::Vec2(1, 0));
    // With the anchor at its lower right corner, the button touches the right edge of the
    // 320-point width, 50 points above the bottom.
    EXPECT_EQ(button->getPosition(), engine::Vec2(320, 50));
    audio->clearCalls();
    tapNode(button);
    // The second tap must do nothing: one sound is played and, further down, one title is made.
    tapNode(button);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"se_title_select.mp3"});
    EXPECT_TRUE(audioCalled("playEffect se_title_select.mp3 loop=0 pitch=1 pan=0 gain=1"));
    ASSERT_TRUE(advanceUntilSettledOn<Title>(1.1));
    EXPECT_EQ(titlesMade(), 1u);
}

TEST_F(EndScenesTest, TheBackKeyOnTheGameOverSceneAsksTheHostForItsExitDialog) {
    enterFromPlayingScene<GameOver>(1);
    // Cleared after entering, so that the list below holds the key's single call and nothing from
    // the scene's start.
    plugins.clear();
    harness->backKey();
    EXPECT_EQ(plugins.lines(), std::vector<std::string>{"AdsAid showAds@0 {exit=1}"});
}

// The picture hangs from the top of the screen, by 16 points on the short frame and 80 on the tall
// one, while the buttons are measured from the picture's lower edge. They therefore move with the
// picture when the frame changes.
TEST_F(EndScenesTest, ReviewPictureHangsBelowTheIconStripWithTheButtonsStackedOnIt) {
    struct LayoutCase {
        int frameHeight;
        float pictureTopBelowScreenTop;
    };
    for (const LayoutCase c : {LayoutCase{shortFrame, 16}, LayoutCase{tallFrame, 80}}) {
        SCOPED_TRACE(c.frameHeight);
        runFirstScene(&Review::createScene, c.frameHeight);
        const float screenHeight = engine::Director::getInstance().getVisibleSize().height;
        const engine::Sprite* picture = nullptr;
        // The picture is found by its texture name; children that are not sprites fail the cast
        // and are skipped.
        for (const engine::Node* child : layer()->getChildren())
            if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
                sprite && sprite->getTexture()->getName() == "review_bg.png")
                picture = sprite;
        ASSERT_NE(picture, nullptr);
        const engine::Rect box = picture->getBoundingBox();
        EXPECT_FLOAT_EQ(screenHeight - box.getMaxY(), c.pictureTopBelowScreenTop);
        EXPECT_FLOAT_EQ(box.getMidX(), 160);

        const engine::Node* menu = layer()->getChildByTag(Review::tagMenu);
        ASSERT_EQ(menu->getChildrenCount(), 2u);
        const engine::Rect review = menu->getChildren()[0]->getBoundingBox();
        const engine::Rect back = menu->getChildren()[1]->getBoundingBox();
        // Built from the bottom up: the back button starts 40 points above the picture's lower
        // edge, and the review button 24 points above the top of the back button.
        EXPECT_FLOAT_EQ(back.getMinY(), box.getMinY() + 40);
        EXPECT_FLOAT_EQ(review.getMinY(), back.getMaxY() + 24);
        EXPECT_FLOAT_EQ(review.getMidX(), 160);
    }
}

TEST_F(EndScenesTest, ReviewOpensTheStorePageAsOftenAsPressedAndBackFadesToTheTitleOverEightSeconds) {
    Qv::GameLinks links;
    links.storeUrl = "https://store.test/this";
    // Set before the scene is made, so the address is in place whenever the scene reads it.
    Qv::GameLinks::set(links);
    enterFromPlayingScene<Review>(1);
    EXPECT_EQ(audio->getMusicFile(), "bgm_review.mp3");
    EXPECT_TRUE(audio->isMusicLooping());
    EXPECT_TRUE(audio->isMusicPreloaded("bgm_review.mp3"));

    const engine::Node* menu = layer()->getChildByTag(Review::tagMenu);
    plugins.clear();
    // Unlike the game over button, this one keeps working: three presses give three share calls,
    // and the scene stays.
    for (int press = 0; press < 3; ++press) tapNode(menu->getChildren()[0]);
    EXPECT_EQ(plugins.lines(),
              std::vector<std::string>(3, "ShareIntent share {type=url, url=https://store.test/this}"));
    EXPECT_NE(layerAs<Review>(), nullptr);

    audio->clearCalls();
    tapNode(menu->getChildren()[1]);
    // The review music stops; the title made for the fade starts its own.
    const std::vector<std::string>& calls = audio->getCalls();
    // Stops the test here if there are fewer than two calls, since the lines below index into the
    // list.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "stopMusic");
    EXPECT_EQ(calls[1], "playMusic bgm_10.mp3 loop=1");
    // After 7.8 s the 8 s fade is still running; 0.4 s more makes 8.2 s and takes it past its end.
    harness->advance(7.8);
    EXPECT_TRUE(inTransition());
    ASSERT_TRUE(advanceUntilSettledOn<Title>(0.4));
    EXPECT_EQ(titlesMade(), 1u);
}

}  // namespace
}  // namespace frontdoor
