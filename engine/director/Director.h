#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/director/FrameClock.h"
#include "engine/director/ResolutionPolicy.h"
#include "engine/director/Scheduler.h"
#include "engine/director/TransitionScene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Touch.h"
#include "engine/nodes/DrawListBuilder.h"
#include "engine/nodes/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/Viewport.h"

namespace engine {

// The scene manager: the device frame and the design resolution, the running scene, the
// timers, the actions, the input and the frame loop. One per process, never destroyed.
//
// One frame (drawScene), always in this order:
//   1. input: the events queued by handleInput become touches and keys for the listeners;
//   2. timers: the scheduler;
//   3. actions: the action manager;
//   4. draw: a pending scene change is applied; the draw list of the running scene (both
//      scenes during a fade) is built when it is first asked for after the frame, so a
//      headless run that never looks at its frames never builds one;
//   5. the autorelease pool is drained; when a scene left in this frame, the frames, textures
//      and label pictures that nothing shows any more are released.
// While the animation is stopped a frame does nothing (input stays queued). Timers and
// actions are timed by the frame clock: one started while input is handled (or before the
// frame loop calls) counts from that frame, one started by a timer or an action counts from
// the next frame.
//
// Scene changes: replaceScene takes effect at step 4 of the next frame. During a transition
// getRunningScene() returns the incoming scene, both scenes are running, and input events are
// dropped; when the transition ends the outgoing scene exits and the incoming one gets
// onEnterTransitionDidFinish. A replaceScene during a transition cuts it short: its outgoing
// scene exits and its incoming scene becomes the one being replaced (without ever getting
// onEnterTransitionDidFinish).
class Director {
public:
    // The director of the process.
    static Director& getInstance();

    // --- frame and design resolution ---
    // Sets the device frame in pixels.
    void setFrameSize(int width, int height);
    Size getFrameSize() const { return settings_.frameSize; }
    // Pixels per point of pictures and text (2: a 64-pixel picture is 32 points wide).
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return settings_.contentScaleFactor; }
    // Sets the size in points the game lays out for and how it fits the frame.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return settings_.designSize; }
    ResolutionPolicy getResolutionPolicy() const { return settings_.policy; }
    // The part of the design area that is on screen (the whole design for both policies).
    Size getVisibleSize() const { return settings_.designSize; }
    Vec2 getVisibleOrigin() const { return {}; }
    // The size of the design area in points.
    Size getWinSize() const { return settings_.designSize; }
    // The map from design points to frame pixels.
    const Viewport& getViewport() const { return viewport_; }

    // --- frame loop ---
    // Seconds between frames the host aims for.
    void setAnimationInterval(double seconds) { settings_.animationInterval = seconds; }
    double getAnimationInterval() const { return settings_.animationInterval; }
    // Stops the frames (going to the background): drawScene does nothing until started.
    void stopAnimation() { settings_.animating = false; }
    void startAnimation() { settings_.animating = true; }
    bool isAnimationRunning() const { return settings_.animating; }
    // Runs one frame of `dt` seconds of game time (see the order above).
    void drawScene(float dt);
    // Game seconds run so far (the time of the frame being run).
    double getTotalTime() const { return clock_.now(); }
    // Frames run so far.
    uint64_t getTotalFrames() const { return totalFrames_; }
    // The draw list of the scene as the last frame left it, its viewport filled in.
    const DrawList& getDrawList();

    // --- scenes ---
    // Starts the first scene at once (onEnter and onEnterTransitionDidFinish).
    void runWithScene(Scene* scene);
    // Replaces the running scene at the next frame; a transition scene fades between them.
    void replaceScene(Scene* scene);
    // The running scene; during a transition, the incoming one.
    Scene* getRunningScene() const;
    // True while a transition runs.
    bool isInTransition() const { return transition_.get() != nullptr; }

    // --- input ---
    // Queues one input event; it is applied at the start of the next frame. Touch pixels
    // become design points through the viewport; the back key becomes KeyCode::Back released.
    void handleInput(const InputEvent& event);

    // The timers, the actions and the listeners of the frame loop.
    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    EventDispatcher& getEventDispatcher() { return eventDispatcher_; }

    // Tears everything down: scenes, timers, actions, listeners, queued input, caches of
    // textures, frames, fonts and text, and the settings (for tests and between host runs).
    void reset();

private:
    // What reset() puts back.
    struct Settings {
        Size frameSize{640, 960};
        Size designSize{640, 960};
        ResolutionPolicy policy = ResolutionPolicy::ExactFit;
        float contentScaleFactor = 1;
        double animationInterval = 1.0 / 60;
        bool animating = true;
    };

    Director();
    void updateViewport();
    void dispatchInput();
    void dispatchTouch(const InputEvent& event);
    void applySceneChange();
    void releaseUnusedPictures();
    void finishTransition();
    void exitScene(Scene* scene);
    void buildDrawList();

    Settings settings_;
    Viewport viewport_;
    uint64_t totalFrames_ = 0;
    // A scene has left during this frame: its pictures are released at the frame's end.
    bool sceneLeft_ = false;
    // A frame has run since the draw list was built.
    bool drawListStale_ = false;

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    RefPtr<TransitionScene> transition_;

    std::vector<InputEvent> inputQueue_;
    std::map<int, RefPtr<Touch>> touches_;

    FrameClock clock_;
    Scheduler scheduler_{clock_};
    ActionManager actionManager_{clock_};
    EventDispatcher eventDispatcher_;
    DrawList drawList_;
    DrawListBuilder drawListBuilder_{drawList_};
};

}  // namespace engine
