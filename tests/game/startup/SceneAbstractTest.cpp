/*
 * Checks how scenes and the OSHandler work together: a scene becomes the delegate when it is
 * created, gets the forwarded call-backs, and is dropped when it is destroyed. Requests to the
 * host are read from the plugin log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProbeScene.h"
#include "StartupFixture.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "game/platform/OSHandler.h"

namespace {

using engine::Director;
using Qv::OSHandler;

using SceneAbstractTest = StartupFixture;

TEST_F(SceneAbstractTest, BackKeyAsksTheHostForItsExitDialogOnce) {
    Director::getInstance().runWithScene(Qv::SceneAbstract::sceneWithLayer(ProbeScene::create()));
    harness->step();
    harness->backKey();
    EXPECT_EQ(plugins.lines(), std::vector<std::string>{"AdsAid showAds@0 {exit=1}"});
}

TEST_F(SceneAbstractTest, TheSceneCreatedLastReceivesCallBacksEvenDuringItsTransition) {
    ProbeScene* outgoing = ProbeScene::create();
    Director::getInstance().runWithScene(Qv::SceneAbstract::sceneWithLayer(outgoing));
    // Creating this scene is enough to take over as delegate; the fade has not even begun.
    ProbeScene* incoming = ProbeScene::create();
    Director::getInstance().replaceScene(
        engine::TransitionFade::create(1.0f, Qv::SceneAbstract::sceneWithLayer(incoming)));
    // Halfway through the 1 s fade, so the call-backs arrive while the transition is still
    // running.
    harness->advance(0.5);
    ASSERT_TRUE(Director::getInstance().isInTransition());

    OSHandler::forwardToDelegate([](Qv::OSHandlerDelegate& scene) { scene.onReviewOpened(); });
    OSHandler::forwardToDelegate(
        [](Qv::OSHandlerDelegate& scene) { scene.onRemoteAdExists("a", "b", "c"); });
    EXPECT_EQ(outgoing->reviewsOpened, 0);
    EXPECT_EQ(incoming->reviewsOpened, 1);
    EXPECT_EQ(plugins.lines(), std::vector<std::string>(3, "AdsAid showAds@0 {}"));
}

TEST_F(SceneAbstractTest, AGoneSceneIsNoLongerTheDelegate) {
    ProbeScene::create();  // only the autorelease pool holds it
    ASSERT_NE(OSHandler::getInstance()->delegate, nullptr);
    // Releases the last reference, which destroys the scene; the handler must not keep a pointer
    // to it.
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(OSHandler::getInstance()->delegate, nullptr);
    // With no delegate set, returning normally is the whole check.
    OSHandler::forwardToDelegate([](Qv::OSHandlerDelegate& scene) { scene.onReviewOpened(); });
}

}  // namespace
