#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/director/FrameStepper.h"
#include "engine/input/InputEvent.h"
#include "engine/render/DrawList.h"

namespace engine {

class Node;
class Scene;

namespace testing {

// Drives the engine without a window: a fresh director for a device frame, frames of a fixed
// 1/60 s, and input sent through the real Director::handleInput path as the host would.
// The design resolution is whatever the code under test sets (setDesignResolution for tests
// that set it themselves). Destroying the harness resets the director.
class Harness {
public:
    // The fixed frame time.
    static constexpr float frameTime = FrameStepper::frameTime;

    // Resets the director and gives it a device frame in pixels.
    Harness(int frameWidth, int frameHeight);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Calls `hook` after every frame the harness runs (the host paints its window there).
    void setFrameHook(std::function<void()> hook) { stepper_.setFrameHook(std::move(hook)); }
    // Runs one frame.
    void step() { stepper_.step(); }
    // Runs frames until `seconds` of game time have passed (whole frames, at least one for a
    // positive time).
    void advance(double seconds) { stepper_.advance(seconds); }
    // The fixed-step driver of the frames, for a loop paced by real time.
    FrameStepper& stepper() { return stepper_; }
    // A touch at a design point: began, one frame, ended, one frame.
    void tap(Vec2 designPoint);
    // A touch that begins at `from`, moves in a straight line to `to` over `seconds` (one
    // move a frame) and ends there, then one more frame.
    void drag(Vec2 from, Vec2 to, double seconds);
    // The back key, then one frame.
    void backKey();
    // One change of the harness's touch (began, moved, ended or cancelled) at a design
    // point, then one frame: for presses held across frames.
    void touch(InputEvent::Type type, Vec2 designPoint);

    // The node reached from the running scene's first child, following a path of steps
    // separated by "/": a child tag ("14") or "#K", the K-th child in the order added ("#0").
    // An empty path gives that first child. Null when a step finds nothing.
    Node* findNode(const std::string& path) const;
    // The running scene (the incoming one during a transition).
    Scene* runningScene() const;
    // The draw list of the last frame.
    const DrawList& drawList() const;

private:
    FrameStepper stepper_;
};

}  // namespace testing
}  // namespace engine
