#pragma once

namespace engine {

// Game time as the frame loop advances it: during a frame, the time of that frame. Timers
// and actions measure their progress against it, so something started while a frame's input
// is handled counts from that frame, and something started by a call-back counts from the
// next one.
class FrameClock {
public:
    // Seconds of game time run so far.
    double now() const { return now_; }
    // Moves the clock on at the start of a frame.
    void advance(double seconds) { now_ += seconds; }
    // Back to zero (director reset).
    void reset() { now_ = 0; }

private:
    double now_ = 0;
};

}  // namespace engine
