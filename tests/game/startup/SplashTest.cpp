/*
 * Times the splash from its entry to the title and checks what it shows. The tests put the splash
 * into the director themselves, without launching the application, and move the clock through the
 * harness.
 */
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/app/GameApplication.h"
#include "game/app/Splash.h"
#include "game/scenes/Title.h"

namespace {

using engine::Director;

// True when the running scene (the incoming one during a fade) shows the title.
bool titleIsRunning() {
    engine::Scene* scene = Director::getInstance().getRunningScene();
    // The emptiness test guards front(), which must not be called on a scene without children.
    return scene && !scene->getChildren().empty() && dynamic_cast<Title*>(scene->getChildren().front());
}

// A tall device frame with the game's design resolution for it.
class SplashTest : public StartupFixture {
protected:
    void startTallFrame() {
        startHarness(640, 1136);
        // Only the resolution is set; the application is not launched, so no splash of its own
        // gets in the way.
        Qv::GameApplication().setResolution();
    }
};

TEST_F(SplashTest, ShowsThreeSecondsAfterItsEnteringTransitionThenHandsOver) {
    struct EntryCase {
        const char* name;
        float fadeIn;  // 0: the first scene, shown at once
    };
    for (const EntryCase c : {EntryCase{"first scene", 0}, EntryCase{"through a 1 s fade", 1}}) {
        SCOPED_TRACE(c.name);
        startTallFrame();
        engine::Scene* splash = Splash::createScene();
        ASSERT_NE(splash, nullptr);
        if (c.fadeIn > 0) {
            // An empty scene has to run first to give the transition something to fade from.
            Director::getInstance().runWithScene(engine::Scene::create());
            Director::getInstance().replaceScene(engine::TransitionFade::create(c.fadeIn, splash));
        } else {
            Director::getInstance().runWithScene(splash);
        }
        // The show time counts from the end of the transition, so a 1 s fade moves the hand-over 1
        // s later. The checks fall 0.1 s before and 0.05 s after it.
        const double handOverTime = c.fadeIn + Splash::showSeconds;
        harness->advance(handOverTime - 0.1);
        EXPECT_FALSE(titleIsRunning());
        harness->advance(0.15);
        EXPECT_TRUE(titleIsRunning());
    }
}

TEST_F(SplashTest, ShowsOnlyTheCentredSplashPicture) {
    startTallFrame();
    Director::getInstance().runWithScene(Splash::createScene());
    const engine::Node* layer = harness->findNode("");
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    const auto* picture = dynamic_cast<const engine::Sprite*>(layer->getChildren().front());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexture()->getName(), "splash.png");
    // Half of the 320x568 design in both directions.
    EXPECT_EQ(picture->getPosition(), engine::Vec2(160, 284));
}

}  // namespace
