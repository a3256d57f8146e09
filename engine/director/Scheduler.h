#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/director/FrameClock.h"

namespace engine {

class Ref;

// Timers owned by targets (nodes), run once per frame in the order they were scheduled and
// timed by the frame clock from the moment they are scheduled. A timer may unschedule itself
// or others, or remove its node, inside its call-back: the target is kept alive until the
// call-back returns and cancelled timers never fire again.
class Scheduler {
public:
    // A scheduler timed by `clock`, which must outlive it.
    explicit Scheduler(const FrameClock& clock) : clock_(clock) {}

    using Callback = std::function<void(float)>;
    // Repeat count for a timer that never ends.
    static constexpr unsigned RepeatForever = std::numeric_limits<unsigned>::max();

    // Schedules `callback` for `target` under `key`, replacing a timer with the same target
    // and key. It first fires after `delay` seconds (after `interval` when delay is 0), then
    // every `interval` seconds (every frame for 0), `repeat` + 1 times in all; it catches up
    // when a frame is longer than the interval. The call-back receives the interval (the
    // frame time for per-frame timers).
    void schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay,
                  const std::string& key);
    // Cancels the timer of `target` under `key`, if any.
    void unschedule(const std::string& key, const Ref* target);
    // Cancels every timer of `target` and forgets its paused state.
    void unscheduleAllForTarget(const Ref* target);
    // Cancels every timer.
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Ref* target) const;

    // Holds the timers of `target` until resumed (a node's timers are paused while it is not
    // in the running scene); paused time does not count.
    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Advances every timer to the clock's time.
    void update();

private:
    struct Timer {
        Callback callback;
        Ref* target;
        std::string key;
        double interval;
        unsigned repeat;
        double delay;
        double elapsed = 0;
        double lastUpdate;  // clock time up to which `elapsed` counts
        unsigned timesFired = 0;
        bool waitingForDelay;
        bool cancelled = false;
    };
    void advance(Timer& timer, double dt);
    void fire(Timer& timer, float argument);

    const FrameClock& clock_;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::unordered_set<const Ref*> pausedTargets_;
};

}  // namespace engine
