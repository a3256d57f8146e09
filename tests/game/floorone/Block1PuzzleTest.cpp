// The two puzzles of floor one, opened on their content definitions, report through the block
// handler to block 1, whose scripts then run.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Block1Script.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"
#include "game/app/GameApplication.h"
#include "game/modules/GameEventModuleAbstract.h"
#include "game/modules/GameEventModuleGimicCodeBreak.h"
#include "game/modules/GameEventModuleGimicInteractiveButtons.h"
#include "game/script/GameBlockHandler.h"

namespace {

// A puzzle module alone on a running scene of the 320 × 480 design, owning the touches and
// reporting to the block handler, with block 1 current.
class Block1PuzzleTest : public Block1Script {
protected:
    // The base fixture comes first, and the audio engine is swapped before anything here can play
    // a sound. setResolution has to precede getVisibleSize: the 640 × 960 harness then reports the
    // 320 × 480 design, so imagePosition becomes (160, 440). The result of block1() is dropped,
    // because the call counts only for what story() does.
    void SetUp() override {
        Block1Script::SetUp();
        engine::AudioEngine::setInstance(std::make_unique<engine::RecordingAudioEngine>());
        harness = std::make_unique<engine::testing::Harness>(640, 960);
        Qv::GameApplication application;
        application.setResolution();
        application.preloadPlist();
        const engine::Size visible = engine::Director::getInstance().getVisibleSize();
        Qv::GameEventModuleAbstract::imagePosition = {visible.width / 2, visible.height - 40};
        block1();
    }
    // Takes things down in the reverse order of SetUp: the listener reference goes while the
    // harness still stands, the recording audio engine goes after the harness, and the base
    // fixture comes last.
    void TearDown() override {
        listener = nullptr;
        harness.reset();
        engine::AudioEngine::setInstance(nullptr);
        Block1Script::TearDown();
    }

    // Runs the module as the scene with the touches, and opens definition `gimicId` of group 1.
    template <class Module>
    void open(Module* module, int gimicId) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(module, 400);
        engine::Director::getInstance().runWithScene(scene);
        module->delegate = Qv::GameBlockHandler::getEventModuleDelegateReceiver();
        listener = engine::EventListenerTouchAllAtOnce::create();
        module->becomeResponder(listener.get());
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener.get(), 1);
        // One frame runs between starting the scene and show(), and another before the check, so
        // isShown() is read after a frame with the puzzle open. ASSERT_TRUE returns from the
        // enclosing function, which is why this helper has to return void.
        harness->step();
        module->show(1, gimicId);
        harness->step();
        ASSERT_TRUE(module->isShown()) << "definition " << gimicId << " of group 1 did not open";
    }
    // Taps the centre of the module's child reached by the path of tags.
    void tapChild(engine::Node* module, std::initializer_list<int> tags) {
        engine::Node* node = module;
        // Once a tag is not found the node stays null through the remaining tags, so the assertion
        // below reports a broken path instead of a crash.
        for (int tag : tags) node = node ? node->getChildByTag(tag) : nullptr;
        ASSERT_NE(node, nullptr);
        // A bounding box is given in the coordinates of the node's parent, so its centre is
        // converted to world space through the parent and not through the node itself.
        const engine::Rect box = node->getBoundingBox();
        harness->tap(node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()}));
    }

    std::unique_ptr<engine::testing::Harness> harness;
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> listener;
};

using CodeBreak = Qv::GameEventModuleGimicCodeBreak;
using Buttons = Qv::GameEventModuleGimicInteractiveButtons;

}  // namespace

TEST_F(Block1PuzzleTest, TheCodeLockOpenedWith314ClearsFloorOne) {
    CodeBreak* lock = CodeBreak::create();
    open(lock, 2);
    // Wheels are counted from 1, the offset added to the first button's tag. The taps on each
    // wheel add up to its digit of the code: 3, 1, and 3 + 1 = 4.
    const auto turn = [&](int wheel, int times) {
        for (int i = 0; i < times; ++i)
            tapChild(lock, {CodeBreak::tagButtonsLayer, CodeBreak::tagButtonStartFrom + wheel});
    };
    turn(1, 3);
    turn(2, 1);
    turn(3, 3);
    // The wheels have had 3, 1 and 3 taps here, one short of 314. The next tap alone has to open
    // the lock, as no confirming button is pressed.
    EXPECT_FALSE(flagged(11)) << "opened before the last wheel";
    turn(3, 1);
    playToEnd();
    EXPECT_TRUE(flagged(11));
    EXPECT_TRUE(called("hideResponderModule 9"));
    EXPECT_TRUE(called("achieve floor1_quick_escape 100"));
    EXPECT_TRUE(called("achieve clear_1 100"));
}

TEST_F(Block1PuzzleTest, ClosingTheCodeLockGivesTheFloorTheTouches) {
    CodeBreak* lock = CodeBreak::create();
    open(lock, 2);
    tapChild(lock, {CodeBreak::tagClose});
    playToEnd();
    // The whole list is compared, so an extra call or the reverse order fails as well: the module
    // has to be hidden before the floor gets the touches.
    EXPECT_EQ(calls_, (std::vector<std::string>{"hideResponderModule 9", "assignResponder 1"}));
    EXPECT_FALSE(flagged(11));
}

TEST_F(Block1PuzzleTest, TheBoxOpensForTwoThreeOneAndShowsItsSecondFrame) {
    Buttons* box = Buttons::create();
    open(box, 1);
    const auto press = [&](int button) {
        tapChild(box, {Buttons::tagButtonsLayer, Buttons::tagButtonsStartFrom + button});
    };
    press(1);
    press(1);
    // Two presses of button 1 are not enough; the single press of button 2 completes the
    // combination.
    EXPECT_FALSE(flagged(6));
    press(2);
    playToEnd();
    EXPECT_TRUE(flagged(6));
    EXPECT_TRUE(called("hideResponderModule 7"));
    EXPECT_TRUE(called("changeObjectFrameWithObjectId 5 2"));
    EXPECT_EQ(messages(), std::vector<int>{34});
}

TEST_F(Block1PuzzleTest, ClosingTheBoxGivesTheFloorTheTouches) {
    Buttons* box = Buttons::create();
    open(box, 1);
    tapChild(box, {Buttons::tagClose});
    playToEnd();
    // The box follows the same closing contract as the code lock, with its own module number 7 in
    // place of 9.
    EXPECT_EQ(calls_, (std::vector<std::string>{"hideResponderModule 7", "assignResponder 1"}));
    EXPECT_FALSE(flagged(6));
}
