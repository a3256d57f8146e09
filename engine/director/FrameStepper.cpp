/*
 * Turns spans of time into whole calls of step(), which draws the scene and then runs the hook.
 */
#include "engine/director/FrameStepper.h"

#include <cmath>

#include "engine/director/Director.h"

namespace engine {

void FrameStepper::step() {
    Director::getInstance().drawScene(frameTime);
    if (frameHook_) frameHook_();
}

void FrameStepper::advance(double seconds) {
    // The small subtraction stops rounding noise from adding a frame: a quotient of 6.0000001
    // gives 6 frames, not 7.
    const auto frames = static_cast<long>(std::ceil(seconds / frameTime - 1e-6));
    for (long i = 0; i < frames; ++i) step();
}

int FrameStepper::catchUp(double elapsed) {
    owed_ += elapsed;
    int frames = 0;
    while (owed_ >= frameTime && frames < maxCatchUpFrames) {
        step();
        owed_ -= frameTime;
        ++frames;
    }
    if (frames == maxCatchUpFrames) owed_ = 0;
    return frames;
}

}  // namespace engine
