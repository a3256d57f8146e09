/*
 * Runs actions on nodes inside a real scene and checks where they end, what they pass through and
 * what is left running. The fixture starts a scene holding one node, and the harness then advances
 * time in frames of 1/60 s, so durations translate into exact frame counts. Later tests cover
 * lifetime: actions and nodes that are stopped, replaced or removed while a call-back is still
 * running. Objects made with create belong to a pool that is drained at the end of a frame, so a
 * test that needs one for longer must attach it or hold a reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/core/CreateWithInit.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// A node that reports its destruction.
struct TrackedNode : Node {
    // The flag must outlive the node, since the destructor writes through this pointer. Null means
    // that nobody is listening.
    bool* destroyed = nullptr;
    ~TrackedNode() override {
        if (destroyed) *destroyed = true;
    }
};

// Gives a test a running scene with one plain node in it. The scene and node pointers own nothing:
// the director keeps the scene and the scene keeps the node, which is why both are attached before
// the first frame can drain the pool.
class ActionTest : public ::testing::Test {
protected:
    ActionTest() : harness(640, 960) {
        Director::getInstance().setDesignResolutionSize(320, 480, ResolutionPolicy::ExactFit);
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }

    // Frames run until `done` holds (at most `limit`).
    int framesUntil(const std::function<bool()>& done, int limit = 10000) {
        // The condition is tested before a frame is run, so one that already holds gives 0. A
        // result equal to the limit can mean that it never held.
        int frames = 0;
        while (!done() && frames < limit) {
            harness.step();
            ++frames;
        }
        return frames;
    }

    engine::testing::Harness harness;
    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionTest, ChainOfStepsEndsWithinOneFrameOfItsTotalDuration) {
    // A walk of n cells at 0.07 s each, at 60 frames a second: 0.35 s for 5 cells is 21
    // frames; leftover time must carry from step to step, so 50 cells take 210 frames.
    for (int cells : {5, 50}) {
        // The 50-cell walk would otherwise start where the 5-cell walk ended.
        node->setPosition(0, 0);
        std::vector<FiniteTimeAction*> steps;
        for (int i = 1; i <= cells; ++i) steps.push_back(MoveTo::create(0.07f, {32.0f * i, 0}));
        bool arrived = false;
        steps.push_back(CallFunc::create([&] { arrived = true; }));
        node->runAction(Sequence::create(steps));

        // One cell is 4.2 frames. If each step were rounded up to whole frames, it would cost 5,
        // and the walks would take 25 and 250 frames, not 21 and 210. The one frame of slack below
        // allows for rounding in the summed times.
        const int frames = framesUntil([&] { return arrived; });
        const int expected = static_cast<int>(std::lround(cells * 0.07 * 60));
        EXPECT_GE(frames, expected) << cells << " cells";
        EXPECT_LE(frames, expected + 1) << cells << " cells";
        EXPECT_EQ(node->getPosition(), Vec2(32.0f * cells, 0));
        // The call-back is the last step, so the sequence must have been taken off the node in the
        // same frame in which it set the flag.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// Each row gives a node a starting state, runs one action for exactly its duration and compares
// the whole state, so a property the action should leave alone is checked too. Relative actions
// build on the start: ScaleBy 2 from 1.5 gives 3, and RotateBy 45 from 10 gives 55. Targets such
// as 10.1 and 0.3 have no exact binary form, so a sum of per-frame steps could easily miss them.
TEST_F(ActionTest, EndStatesAreExact) {
    struct Case {
        const char* name;
        Vec2 startPosition;
        float startRotation, startScale;
        uint8_t startOpacity;
        // A factory and not a finished action: actions built along with the table would be
        // released by the pool at the end of the first row's first frame.
        std::function<FiniteTimeAction*()> make;
        Vec2 position;
        float rotation, scaleX, scaleY;
        uint8_t opacity;
    };
    // clang-format off
    const Case cases[] = {
        {"MoveTo", {0, 0}, 0, 1, 255, [] { return MoveTo::create(0.3f, {10.1f, 20.7f}); },
         {10.1f, 20.7f}, 0, 1, 1, 255},
        {"MoveBy", {1, 1}, 0, 1, 255, [] { return MoveBy::create(0.25f, {3, 4}); },
         {4, 5}, 0, 1, 1, 255},
        {"JumpBy", {5, 5}, 0, 1, 255, [] { return JumpBy::create(0.2f, {20, 0}, 40, 2); },
         {25, 5}, 0, 1, 1, 255},
        {"JumpTo", {0, 0}, 0, 1, 255, [] { return JumpTo::create(0.5f, {7.3f, -9}, 30, 3); },
         {7.3f, -9}, 0, 1, 1, 255},
        {"RotateTo", {0, 0}, 350, 1, 255, [] { return RotateTo::create(0.3f, 90); },
         {0, 0}, 90, 1, 1, 255},
        {"RotateBy", {0, 0}, 10, 1, 255, [] { return RotateBy::create(0.2f, 45); },
         {0, 0}, 55, 1, 1, 255},
        {"ScaleTo", {0, 0}, 0, 1, 255, [] { return ScaleTo::create(0.2f, 2, 3); },
         {0, 0}, 0, 2, 3, 255},
        {"ScaleBy", {0, 0}, 0, 1.5f, 255, [] { return ScaleBy::create(0.2f, 2); },
         {0, 0}, 0, 3, 3, 255},
        {"FadeTo", {0, 0}, 0, 1, 255, [] { return FadeTo::create(0.3f, 128); },
         {0, 0}, 0, 1, 1, 128},
        {"FadeOut", {0, 0}, 0, 1, 255, [] { return FadeOut::create(0.1f); },
         {0, 0}, 0, 1, 1, 0},
        {"FadeIn", {0, 0}, 0, 1, 0, [] { return FadeIn::create(0.1f); },
         {0, 0}, 0, 1, 1, 255},
        {"EaseIn", {0, 0}, 0, 1, 255, [] { return EaseIn::create(MoveBy::create(1.1f, {100.3f, 0}), 2); },
         {100.3f, 0}, 0, 1, 1, 255},
        {"EaseOut", {0, 0}, 0, 1, 255, [] { return EaseOut::create(JumpBy::create(0.3f, {0, -48}, 20, 1), 3); },
         {0, -48}, 0, 1, 1, 255},
        {"EaseInOut", {0, 0}, 0, 1, 255, [] { return EaseInOut::create(ScaleTo::create(0.7f, 0.3f), 2); },
         {0, 0}, 0, 0.3f, 0.3f, 255},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* subject = Node::create();
        scene->addChild(subject);
        subject->setPosition(c.startPosition);
        subject->setRotation(c.startRotation);
        subject->setScale(c.startScale);
        subject->setOpacity(c.startOpacity);
        FiniteTimeAction* action = c.make();
        subject->runAction(action);
        // The duration is read before time advances, because a finished action may no longer exist
        // afterwards.
        harness.advance(action->getDuration());
        EXPECT_EQ(subject->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(subject->getPosition(), c.position);
        // No tolerance is given. RotateTo from 350 must also report 90 at the end and not the
        // equivalent 450 that turning forward would add up to.
        EXPECT_EQ(subject->getRotation(), c.rotation);
        EXPECT_EQ(subject->getScaleX(), c.scaleX);
        EXPECT_EQ(subject->getScaleY(), c.scaleY);
        EXPECT_EQ(subject->getOpacity(), c.opacity);
        subject->removeFromParent();
    }
}

TEST_F(ActionTest, IntermediateStatesFollowTheirCurves) {
    // Sampled half-way through a 1 s action (30 frames).
    struct Case {
        const char* name;
        std::function<Action*()> make;
        std::function<float(Node*)> read;
        // With half the time gone, the rate-2 curves give 0.5 squared = 0.25 for easing in, the
        // square root of 0.5 = 0.7071 for easing out, and 0.5 for both, each times the 100
        // travelled. A single jump is at its full height of 40 there.
        float expected;
    };
    const auto x = [](Node* n) { return n->getPositionX(); };
    const auto y = [](Node* n) { return n->getPositionY(); };
    // The short way from 350 to 30 is 40 degrees forward, so half-way is 370, or 10 after fmod.
    // Whether the node stores 370 or 10 does not matter; the long way round would read 190.
    const auto angle = [](Node* n) { return std::fmod(n->getRotation(), 360.0f); };
    // clang-format off
    const Case cases[] = {
        {"EaseIn rate 2", [] { return EaseIn::create(MoveBy::create(1, {100, 0}), 2); }, x, 25},
        {"EaseOut rate 2", [] { return EaseOut::create(MoveBy::create(1, {100, 0}), 2); }, x, 70.7107f},
        {"EaseInOut rate 2", [] { return EaseInOut::create(MoveBy::create(1, {100, 0}), 2); }, x, 50},
        {"JumpBy apex", [] { return JumpBy::create(1, {0, 0}, 40, 1); }, y, 40},
        {"RotateTo from 350 the short way", [] { return RotateTo::create(1, 30); }, angle, 10},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* subject = Node::create();
        // Set for all rows, though the rotation row alone depends on it.
        subject->setRotation(350);
        scene->addChild(subject);
        subject->runAction(c.make());
        for (int i = 0; i < 30; ++i) harness.step();
        EXPECT_NEAR(c.read(subject), c.expected, 0.01f);
        subject->removeFromParent();
    }
}

// Place and Show must both happen in the single frame that is run, so instant steps of a sequence
// may not cost a frame each. In the opposite order the position would be (6, 2): placed at (1, 2),
// then moved by 5.
TEST_F(ActionTest, ZeroLengthActionsFinishOnTheirFirstUpdate) {
    node->setVisible(false);
    node->runAction(MoveBy::create(0, {5, 0}));
    node->runAction(Sequence::create(Place::create({1, 2}), Show::create(), nullptr));
    harness.step();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(1, 2));  // the sequence ran after the move
}

TEST_F(ActionTest, RepeatForeverCarriesLeftoverTimeIntoTheNextRun) {
    // The bobbing arrow of the message window: 0.8 s a cycle.
    int cycles = 0;
    node->runAction(RepeatForever::create(Sequence::create(
        MoveBy::create(0, {0, -4}), DelayTime::create(0.4f), MoveBy::create(0, {0, 4}),
        DelayTime::create(0.4f), CallFunc::create([&] { ++cycles; }))));
    // A cycle is 48 frames and 8 s are 480, so the tenth cycle ends on the last frame. The two
    // moves cancel out over a cycle, so a y of -4 shows that the eleventh has already made its
    // first move within that same frame.
    harness.advance(8.0);
    EXPECT_EQ(cycles, 10);
    EXPECT_EQ(node->getPosition(), Vec2(0, -4));  // the next cycle has just begun
    // Repeating forever has no end of its own, so the action stays on the node.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

// A spawn lasts as long as its longest part, here 0.1 s, so three runs fill 0.3 s. The rotation is
// done after 0.05 s and has to wait for the move; the call-back must fire once per run, not once
// per frame.
TEST_F(ActionTest, RepeatAndSpawnRunTheirPartsTheRightNumberOfTimes) {
    int calls = 0;
    node->runAction(Repeat::create(
        Spawn::create(MoveBy::create(0.1f, {1, 0}), CallFunc::create([&] { ++calls; }),
                      RotateBy::create(0.05f, 10)),
        3));
    harness.advance(0.3);
    EXPECT_EQ(calls, 3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 3);
    EXPECT_FLOAT_EQ(node->getRotation(), 30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, AnimateShowsItsFramesAndRestoresTheOriginalOneWhenAsked) {
    // Frames are told apart by pointer, so the texture needs a size but no pixels: a strip of four
    // 2x2 cells.
    auto texture = std::make_shared<const Texture2D>(8, 2, std::vector<uint8_t>(), "strip");
    RefPtr<SpriteFrame> frames[4];  // kept beyond the first frame's pool drain
    for (int i = 0; i < 4; ++i) frames[i] = SpriteFrame::create(texture, Rect(2.0f * i, 0, 2, 2));
    for (bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "restore" : "keep last frame");
        // The original frame is not part of the animation, so a restored sprite cannot be mistaken
        // for one that kept its last frame.
        Sprite* sprite = Sprite::createWithSpriteFrame(frames[0].get());
        scene->addChild(sprite);
        Animation* animation = Animation::createWithSpriteFrames(
            {frames[1].get(), frames[2].get(), frames[3].get()}, 0.1f, 2);
        animation->setRestoreOriginalFrame(restore);
        sprite->runAction(Animate::create(animation));
        // One update is enough to show the first animation frame; the sprite does not wait 0.1 s
        // for it.
        harness.step();
        EXPECT_EQ(sprite->getSpriteFrame(), frames[1].get());
        harness.advance(0.1);  // 7 frames in: the second frame
        EXPECT_EQ(sprite->getSpriteFrame(), frames[2].get());
        // This makes 1 + 6 + 30 = 37 frames, one more than the 36 that the animation lasts.
        harness.advance(0.5);  // past 0.6 s = 2 loops of 3 frames
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(sprite->getSpriteFrame(), (restore ? frames[0] : frames[3]).get());
    }
}

TEST_F(ActionTest, SpriteDroppedWhileItsAnimationRunsIsDestroyedCleanly) {
    // Never added to the scene: the pool destroys it with a restoring animation attached.
    struct TrackedSprite : Sprite {
        bool* destroyed = nullptr;
        // There is no null check, so the flag has to be set before the frame that destroys the
        // sprite.
        ~TrackedSprite() override { *destroyed = true; }
    };
    auto texture = std::make_shared<const Texture2D>(4, 2, std::vector<uint8_t>(), "pair");
    bool destroyed = false;
    auto* sprite = createWithInit<TrackedSprite>(SpriteFrame::create(texture, Rect(0, 0, 2, 2)));
    sprite->destroyed = &destroyed;
    Animation* animation =
        Animation::createWithSpriteFrames({SpriteFrame::create(texture, Rect(2, 0, 2, 2))}, 0.1f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    // The pool holds the last claim on the sprite, so draining it at the end of this frame runs
    // the destructor while the action is still attached.
    harness.step();
    EXPECT_TRUE(destroyed);
}

TEST_F(ActionTest, TagsFindAndStopActions) {
    Action* walk = MoveBy::create(1, {10, 0});
    walk->setTag(1);
    Action* fade = FadeOut::create(1);
    fade->setTag(2);
    node->runAction(walk);
    node->runAction(fade);
    EXPECT_EQ(node->getActionByTag(1), walk);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    harness.step();
    node->stopActionByTag(1);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // Taken after the stop, so the next frame shows whether the stopped move still has any effect.
    // The fade goes on running in between.
    const Vec2 stoppedAt = node->getPosition();
    harness.step();
    EXPECT_EQ(node->getPosition(), stoppedAt);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, CallBackMayReplaceTheActionsOfItsOwnNode) {
    // What a sprite's move does when a walk's last call-back starts the next walk.
    int laterSteps = 0;
    node->runAction(Sequence::create(MoveBy::create(0.05f, {10, 0}), CallFunc::create([&] {
                                         // This stops the very sequence that is making the call.
                                         // It must survive until the call returns and must then
                                         // not go on to its next step, which laterSteps would
                                         // reveal.
                                         node->stopAllActions();
                                         node->runAction(MoveBy::create(0.05f, {0, 10}));
                                     }),
                                     CallFunc::create([&] { ++laterSteps; })));
    harness.advance(0.05);
    EXPECT_EQ(laterSteps, 0);
    EXPECT_EQ(node->getPosition(), Vec2(10, 0));  // the new move starts next frame
    // The second move needs its own full 0.05 s, or 3 frames, counted from the frame after the
    // call-back.
    harness.advance(0.05);
    EXPECT_EQ(node->getPosition(), Vec2(10, 10));
    EXPECT_EQ(laterSteps, 0);
}

TEST_F(ActionTest, NodeRemovingItselfAndItsParentInItsCallBackStaysAliveUntilItReturns) {
    bool childDestroyed = false, parentDestroyed = false;
    auto* parent = createWithInit<TrackedNode>();
    parent->destroyed = &parentDestroyed;
    auto* child = createWithInit<TrackedNode>();
    child->destroyed = &childDestroyed;
    parent->addChild(child);
    scene->addChild(parent);
    bool aliveInside = false;
    child->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* self) {
                                          // Once the pool has let go, the scene owns the parent
                                          // and the parent owns the child. Removing the parent
                                          // first therefore puts both at risk, and the child's own
                                          // removal still has to reach its parent.
                                          parent->removeFromParent();
                                          self->removeFromParent();
                                          self->setPosition(1, 1);  // still a valid object here
                                          // Recorded inside the call-back, because both flags are
                                          // expected to be true by the time the test can look at
                                          // them again.
                                          aliveInside = !childDestroyed && !parentDestroyed;
                                      }),
                                      RemoveSelf::create()));
    harness.advance(0.2);
    EXPECT_TRUE(aliveInside);
    EXPECT_TRUE(childDestroyed);
    EXPECT_TRUE(parentDestroyed);
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
    // No parent owns this node, so without the reference the pool would destroy it after the first
    // frame.
    const RefPtr<Node> outside = Node::create();
    outside->runAction(MoveBy::create(0.1f, {10, 0}));
    harness.advance(0.5);
    EXPECT_EQ(outside->getPosition(), Vec2(0, 0));
    // The 0.5 s spent outside, five times the length of the move, must not count: the move starts
    // from its beginning here and needs the full 0.1 s.
    scene->addChild(outside.get());
    harness.advance(0.1);
    EXPECT_EQ(outside->getPosition(), Vec2(10, 0));
}

}  // namespace
