/*
 * Checks two services of the test harness: looking up a node by a path of tags and child indexes,
 * and turning elapsed real time into whole fixed frames. Both tests walk a table of cases, and in
 * the second the cases share one stepper, so their order matters.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/director/FrameStepper.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

TEST(HarnessTest, FindNodeFollowsTagsAndIndexesFromTheScenesFirstLayer) {
    engine::testing::Harness harness(640, 960);
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Node* confirm = Node::create();
    Node* upper = Node::create();
    Node* lower = Node::create();
    Node* menu = Node::create();
    Node* start = Node::create();
    layer->addChild(menu, 500, 1);
    layer->addChild(confirm, 600, 14);
    confirm->addChild(lower, 0, 3);
    confirm->addChild(upper, 0, 2);
    menu->addChild(start, 0, 20);
    Director::getInstance().runWithScene(scene);

    struct Case {
        const char* path;
        Node* expected;
    };
    // A plain number is a tag and #n a zero-based child index; the empty path is the layer itself.
    // In "14/#0" the z orders are equal, so lower, added first, is index 0. Unknown tags, indexes
    // past the end, empty segments and malformed ones give null.
    const Case cases[] = {
        {"", layer},       {"14/2", upper}, {"14/#0", lower},   {"1/#0", start}, {"#1/#1", upper},
        {"14/9", nullptr}, {"#5", nullptr}, {"14//2", nullptr}, {"x", nullptr},  {"#", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(harness.findNode(c.path), c.expected) << c.path;
}


// Real time owed becomes whole fixed frames; a stall runs a few frames and forgives the rest.
TEST(FrameStepperTest, CatchUpRunsTheWholeFramesTheElapsedTimePaysFor) {
    engine::testing::Harness harness(640, 960);
    FrameStepper& stepper = harness.stepper();
    const double frame = FrameStepper::frameTime;
    struct Case {
        double elapsed;
        int frames;
    };
    // Unpaid time carries over: 0.5 runs nothing, then 0.6 makes 1.1 frames, which runs one and
    // leaves 0.1.
    const Case cases[] = {
        {frame * 0.5, 0}, {frame * 0.6, 1}, {frame * 0.95, 1}, {frame * 2, 2}, {1.0, FrameStepper::maxCatchUpFrames},
        {frame * 0.5, 0},  // nothing of the stall is still owed
    };
    for (const Case& c : cases) {
        const uint64_t before = Director::getInstance().getTotalFrames();
        SCOPED_TRACE(c.elapsed);
        EXPECT_EQ(stepper.catchUp(c.elapsed), c.frames);
        // The director's own counter confirms that the frames really ran.
        EXPECT_EQ(Director::getInstance().getTotalFrames() - before, static_cast<uint64_t>(c.frames));
    }
}

}  // namespace
