/*
 * Checks when timers attached to nodes fire, counted in frames of a sixtieth of a second. The
 * fixture puts one node in a running scene; tests schedule call-backs under string keys, let the
 * harness run frames and compare what was recorded in fired. They also cover timers that are
 * cancelled, replaced or paused, some from inside a running call-back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

class SchedulerTest : public ::testing::Test {
protected:
    SchedulerTest() : harness(640, 960) {
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }

    // Runs frames numbered from 1; call-backs record `frame` in `fired`.
    void runFrames(int frames) {
        // The counter is the member the call-backs read, so it is set before the step and restarts
        // at 1 on each call.
        for (frame = 1; frame <= frames; ++frame) harness.step();
    }

    engine::testing::Harness harness;
    Scene* scene = nullptr;
    Node* node = nullptr;
    int frame = 0;
    std::vector<int> fired;
};

TEST_F(SchedulerTest, TimersFireOnTheirIntervalRepeatAndDelay) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<int> frames;  // at 60 frames a second, over 12 frames
    };
    // The repeat count excludes the first firing, so 2 repeats fire three times. A delay stands in
    // for the first interval: 0.1 s is frame 6, then 9. At 0.01 s, frame 2 ends at 0.033 s and
    // owes the firings of 0.02 and 0.03.
    const Case cases[] = {
        {"every 0.05 s", 0.05f, Scheduler::RepeatForever, 0, {3, 6, 9, 12}},
        {"every 0.05 s, 2 repeats", 0.05f, 2, 0, {3, 6, 9}},
        {"delay 0.1 s then every 0.05 s", 0.05f, 1, 0.1f, {6, 9}},
        {"every frame", 0, 3, 0, {1, 2, 3, 4}},
        {"faster than the frames catches up", 0.01f, 3, 0, {1, 2, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        node->schedule([&](float) { fired.push_back(frame); }, c.interval, c.repeat, c.delay,
                       "timer");
        runFrames(12);
        EXPECT_EQ(fired, c.frames);
        // The endless timer would otherwise go on into the next case.
        node->unschedule("timer");
    }
}

TEST_F(SchedulerTest, ScheduleOnceFiresOnceAfterItsDelay) {
    node->scheduleOnce([&](float) { fired.push_back(frame); }, 0.1f, "once");
    // Far more than the 6 frames needed, so a second firing would be seen.
    runFrames(30);
    EXPECT_EQ(fired, std::vector<int>{6});
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, TimersMayUnscheduleThemselvesAndOthersAndRemoveTheirNode) {
    // The wait module's timer unschedules itself; a fade cancels another timer.
    node->schedule(
        [&](float) {
            fired.push_back(1);
            // Both timers fall due in frame 3 and this one was scheduled first, so "other" is
            // cancelled just before its turn and never records a 2.
            node->unschedule("self");
            node->unschedule("other");
        },
        0.05f, "self");
    node->schedule([&](float) { fired.push_back(2); }, 0.05f, "other");

    Node* doomed = Node::create();
    scene->addChild(doomed);
    int doomedCalls = 0;
    doomed->schedule(
        [&](float) {
            ++doomedCalls;
            doomed->removeFromParent();
            doomed->setVisible(false);  // still alive inside its call-back
        },
        0, "remove");

    harness.advance(0.5);
    EXPECT_EQ(fired, std::vector<int>{1});
    EXPECT_EQ(doomedCalls, 1);  // removing with cleanup stopped its timer
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesItsTimer) {
    node->schedule([&](float) { fired.push_back(1); }, 0.05f, "fade");
    node->schedule([&](float) { fired.push_back(2); }, 0.05f, "fade");
    // Six frames hold two firings, at 3 and 6, both from the second call-back.
    harness.advance(0.1);
    EXPECT_EQ(fired, (std::vector<int>{2, 2}));
}

TEST_F(SchedulerTest, TimersOfNodesOutsideTheRunningSceneArePaused) {
    int calls = 0;
    // No parent holds the node at first or after its removal, so this reference keeps it alive
    // over those frames.
    const RefPtr<Node> outside = Node::create();
    outside->schedule([&](float) { ++calls; }, 0, "tick");
    harness.advance(0.1);
    EXPECT_EQ(calls, 0);
    scene->addChild(outside.get());
    harness.advance(0.1);
    EXPECT_EQ(calls, 6);
    outside->removeFromParentAndCleanup(false);
    harness.advance(0.1);
    EXPECT_EQ(calls, 6);
    scene->addChild(outside.get());
    harness.step();
    // One step adds one call: the time spent outside the scene is not made up.
    EXPECT_EQ(calls, 7);  // kept without cleanup, resumed on entering again
}

}  // namespace
