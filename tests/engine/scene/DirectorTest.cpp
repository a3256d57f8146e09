/*
 * Exercises the director, a single shared instance that owns the running scene, the frame loop and
 * the mapping from design points to pixels. A harness is set up in each test to give the director
 * a frame size and to drive it frame by frame. Input and scene changes are queued and take effect
 * in the next frame, so the tests look at the state both before and after a step. The transition
 * tests use scenes that write their life-cycle calls into one log, whose order is what they check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/CreateWithInit.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// A scene that logs its life-cycle calls.
struct LoggingScene : Scene {
    std::string name;
    // Must be set before the scene is entered, because the life-cycle methods write to it without
    // checking for null.
    std::vector<std::string>* log = nullptr;
    void onEnter() override {
        // The base class goes first, so an entry in the log means that the step is complete.
        Scene::onEnter();
        log->push_back(name + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        log->push_back(name + " settled");
    }
    void onExit() override {
        Scene::onExit();
        log->push_back(name + " exit");
    }
};

TEST(DirectorTest, DesignResolutionPoliciesMapTheFrame) {
    // ShowAll uses the smaller ratio on both axes and splits the spare pixels evenly. For 720x1280
    // the ratios are 2.25 and about 2.254, so 568 points take 1278 pixels and 1 is left above and
    // below. For 640x1136 with 480 points, 960 pixels are used and 88 are left on either side.
    // ExactFit stretches the axes separately and leaves no margin.
    struct Case {
        int frameWidth, frameHeight;
        Size design;
        ResolutionPolicy policy;
        float scaleX, scaleY, offsetX, offsetY;
    };
    const Case cases[] = {
        {640, 1136, {320, 568}, ResolutionPolicy::ShowAll, 2, 2, 0, 0},
        {720, 1280, {320, 568}, ResolutionPolicy::ShowAll, 2.25f, 2.25f, 0, 1},
        {480, 800, {320, 480}, ResolutionPolicy::ExactFit, 1.5f, 800.0f / 480, 0, 0},
        {600, 1200, {320, 480}, ResolutionPolicy::ExactFit, 1.875f, 2.5f, 0, 0},
        {640, 1136, {320, 480}, ResolutionPolicy::ShowAll, 2, 2, 0, 88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frameWidth) + "x" + std::to_string(c.frameHeight));
        engine::testing::Harness harness(c.frameWidth, c.frameHeight);
        Director& director = Director::getInstance();
        director.setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        // Under both policies the visible area is the whole design area with its origin at zero,
        // so layout code does not depend on the device's shape.
        EXPECT_EQ(director.getVisibleSize(), c.design);
        EXPECT_EQ(director.getWinSize(), c.design);
        EXPECT_EQ(director.getVisibleOrigin(), Vec2(0, 0));
        const Viewport& viewport = director.getViewport();
        EXPECT_EQ(viewport.frameWidth, c.frameWidth);
        EXPECT_EQ(viewport.frameHeight, c.frameHeight);
        EXPECT_FLOAT_EQ(viewport.scaleX, c.scaleX);
        EXPECT_FLOAT_EQ(viewport.scaleY, c.scaleY);
        EXPECT_FLOAT_EQ(viewport.offsetX, c.offsetX);
        EXPECT_FLOAT_EQ(viewport.offsetY, c.offsetY);
        // The design area's top-right corner lands inside the frame (y counted from the top).
        const Vec2 corner = viewport.pixelFromPoint({c.design.width, c.design.height});
        // The margins are equal, so the right edge lies one offset short of the frame's width.
        // Design y grows upward and pixel y downward, which puts the top edge at offsetY: (640,
        // 88) in the last row.
        EXPECT_NEAR(corner.x, c.frameWidth - c.offsetX, 1e-3);
        EXPECT_NEAR(corner.y, c.offsetY, 1e-3);
    }
}

TEST(DirectorTest, OneFrameRunsInputThenTimersThenActionsThenDrainsThePool) {
    engine::testing::Harness harness(640, 960);
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    std::vector<std::string> order;
    // Timer, action and touch are set up in a different order from the one expected below, so the
    // result shows the order of the frame and not that of registration.
    scene->scheduleOnce([&](float) { order.push_back("timer"); }, 0, "t");
    scene->runAction(CallFunc::create([&] { order.push_back("action"); }));
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) {
        order.push_back("touch");
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
    Director::getInstance().handleInput({InputEvent::Type::TouchBegan, 1, 10, 10});

    Ref* temporary = Node::create();
    // The pool's reference and this one make two. The extra one keeps the node alive, so that its
    // count can still be read after the drain.
    temporary->retain();
    harness.step();
    EXPECT_EQ(order, (std::vector<std::string>{"touch", "timer", "action"}));
    EXPECT_EQ(temporary->getReferenceCount(), 1u);  // the pool's reference went at the frame's end
    // Balances the retain above and destroys the node.
    temporary->release();
    EXPECT_NEAR(Director::getInstance().getTotalTime(), 1.0 / 60, 1e-9);
}

TEST(DirectorTest, TimersAndActionsStartedByATouchCountFromThatFrame) {
    // The message window: a tap lays out characters revealed 0, 0.05 and 0.1 s later.
    engine::testing::Harness harness(640, 960);
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    int frame = 0;
    std::vector<int> revealed, timer;
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) {
        // The loop counter is used just for the delay. The call-backs run frames later and refer
        // to the frame number and lists, which live as long as the test.
        for (int k = 0; k < 3; ++k)
            scene->runAction(Sequence::create(DelayTime::create(k * 0.05f), CallFunc::create([&] {
                                                  revealed.push_back(frame);
                                              })));
        scene->scheduleOnce([&](float) { timer.push_back(frame); }, 0.05f, "t");
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
    Director::getInstance().handleInput({InputEvent::Type::TouchBegan, 1, 10, 10});
    // The touch is handled in frame 1, and the delay of 0 ends there too. That frame's own 1/60 s
    // is not counted toward the others: 0.05 s is 3 frames, so they end in frames 1 + 3 = 4 and 1
    // + 6 = 7. The timer, with the same 0.05 s, must agree with the action and fire in frame 4.
    for (frame = 1; frame <= 10; ++frame) harness.step();
    EXPECT_EQ(revealed, (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(timer, std::vector<int>{4});
}

TEST(DirectorTest, StoppedAnimationRunsNothingAndKeepsInputQueued) {
    engine::testing::Harness harness(640, 960);
    Scene* scene = Scene::create();
    Director::getInstance().runWithScene(scene);
    int touches = 0, ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0, "tick");
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++touches; };
    Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);

    Director::getInstance().stopAnimation();
    Director::getInstance().handleInput({InputEvent::Type::TouchBegan, 1, 10, 10});
    harness.advance(0.5);
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(Director::getInstance().getTotalTime(), 0);
    Director::getInstance().startAnimation();
    // The touch that waited is delivered now, but the 30 frames that passed while stopped are not
    // made up: there is one tick, not 31.
    harness.step();
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(ticks, 1);
}

class TransitionTest : public ::testing::Test {
protected:
    // The first scene runs at once, without waiting for a frame. The second has no owner but the
    // pool, so a test must hand it to the director before running any frame.
    TransitionTest() : harness(640, 960) {
        first = makeScene("first");
        second = makeScene("second");
        Director::getInstance().runWithScene(first);
    }

    // Fills in the name and log before returning, so the scene is ready to be entered. The result
    // is owned by the pool until the director takes it.
    LoggingScene* makeScene(const std::string& name) {
        auto* scene = createWithInit<LoggingScene>();
        scene->name = name;
        scene->log = &log;
        return scene;
    }

    std::vector<std::string> log;  // outlives the harness, whose reset exits the scenes
    engine::testing::Harness harness;
    LoggingScene* first = nullptr;
    LoggingScene* second = nullptr;
};

TEST_F(TransitionTest, FadeRunsBothScenesAndSettlesTheIncomingOneAtItsEnd) {
    int touches = 0;
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<Touch*>&, Event*) { ++touches; };
    Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);

    Director::getInstance().replaceScene(TransitionFade::create(1.0f, second));
    EXPECT_EQ(Director::getInstance().getRunningScene(), first);  // applied at the next frame
    harness.step();
    // During the fade the director reports the incoming scene itself, not the transition object
    // that was passed in.
    EXPECT_EQ(Director::getInstance().getRunningScene(), second);
    EXPECT_TRUE(Director::getInstance().isInTransition());
    EXPECT_TRUE(first->isRunning());
    EXPECT_TRUE(second->isRunning());
    harness.tap({10, 10});
    EXPECT_EQ(touches, 0);  // input is dropped during a transition

    // The fade lasts 1 s, so it must still be going after this and be over after the next 0.1 s.
    harness.advance(0.9);
    EXPECT_TRUE(Director::getInstance().isInTransition());
    harness.advance(0.1);
    EXPECT_FALSE(Director::getInstance().isInTransition());
    // The outgoing scene leaves only when the fade is over, after the incoming one has entered,
    // and the incoming one settles last.
    EXPECT_EQ(log, (std::vector<std::string>{"first enter", "first settled", "second enter",
                                             "first exit", "second settled"}));
    harness.tap({10, 10});
    EXPECT_EQ(touches, 1);
}

TEST_F(TransitionTest, ReplacingDuringATransitionCutsItShort) {
    Director::getInstance().replaceScene(TransitionFade::create(1.0f, second));
    harness.step();
    // Made after the step and handed over before the next one, so the pool cannot drain it in
    // between.
    LoggingScene* third = makeScene("third");
    Director::getInstance().replaceScene(third);
    harness.step();
    EXPECT_EQ(Director::getInstance().getRunningScene(), third);
    EXPECT_FALSE(Director::getInstance().isInTransition());
    // Both scenes of the broken-off fade exit before the third enters. The second never settles,
    // because its fade did not reach the end, while the third settles at once since no transition
    // brings it in.
    EXPECT_EQ(
        log, (std::vector<std::string>{"first enter", "first settled", "second enter", "first exit",
                                       "second exit", "third enter", "third settled"}));
}

TEST_F(TransitionTest, ResetTearsTheRunningScenesDown) {
    Director::getInstance().replaceScene(TransitionFade::create(1.0f, second));
    harness.step();
    // Called in the middle of the fade, when two scenes are running. It must act immediately, as
    // no frame follows: the incoming scene is the last to exit, and no listener may remain.
    Director::getInstance().reset();
    EXPECT_EQ(Director::getInstance().getRunningScene(), nullptr);
    EXPECT_EQ(log.back(), "second exit");
    EXPECT_EQ(Director::getInstance().getEventDispatcher().getListenerCount(), 0u);
}

}  // namespace
