#pragma once

#include <functional>

namespace engine {

// Runs the director in fixed steps of game time, one frame of `frameTime` each. A window loop
// hands it the real time that has passed and it runs the whole frames owed; replays and tests
// run frames directly.
class FrameStepper {
public:
    // The fixed frame time.
    static constexpr float frameTime = 1.0f / 60;
    // The most frames one catch-up runs; after a longer stall the rest is dropped.
    static constexpr int maxCatchUpFrames = 5;

    // Calls `hook` after every frame (the host paints its window there).
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }
    // Runs one frame.
    void step();
    // Runs frames until `seconds` of game time have passed (whole frames, at least one for a
    // positive time).
    void advance(double seconds);
    // Adds `elapsed` seconds of real time to the time owed and runs the whole frames it pays
    // for, at most maxCatchUpFrames (then nothing stays owed). Gives the number of frames run.
    int catchUp(double elapsed);

private:
    std::function<void()> frameHook_;
    double owed_ = 0;
};

}  // namespace engine
