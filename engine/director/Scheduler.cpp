/*
 * Keeps timers per target and fires the due ones when update() runs. update() hands each live,
 * unpaused timer the clock time since its lastUpdate, advance() turns that into zero or more
 * firings, and fire() counts them and retires the timer at its last. Cancelling both erases a
 * timer from the list and sets its flag, because a running update() walks a copy of the list and
 * learns of the change only from the flag.
 */
#include "engine/director/Scheduler.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace engine {

namespace {
// Tolerance on due times, so that whole numbers of fixed frames meet whole intervals.
constexpr double timeEpsilon = 1e-6;
}  // namespace

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat,
                         float delay, const std::string& key) {
    // A replaced timer loses its elapsed time and count, and the new one goes to the end of the
    // running order.
    unschedule(key, target);
    auto timer = std::make_shared<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->waitingForDelay = timer->delay > 0;
    timer->lastUpdate = clock_.now();
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const Ref* target) {
    std::erase_if(timers_, [&](const std::shared_ptr<Timer>& timer) {
        if (timer->target != target || timer->key != key) return false;
        timer->cancelled = true;
        return true;
    });
}

void Scheduler::unscheduleAllForTarget(const Ref* target) {
    std::erase_if(timers_, [&](const std::shared_ptr<Timer>& timer) {
        if (timer->target != target) return false;
        timer->cancelled = true;
        return true;
    });
    pausedTargets_.erase(target);
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_) timer->cancelled = true;
    timers_.clear();
    pausedTargets_.clear();
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const std::shared_ptr<Timer>& timer) {
        return timer->target == target && timer->key == key;
    });
}

void Scheduler::pauseTarget(const Ref* target) { pausedTargets_.insert(target); }

void Scheduler::resumeTarget(const Ref* target) {
    // Without this return, resuming a target that was not paused would move lastUpdate and lose
    // time its timers are due.
    if (pausedTargets_.erase(target) == 0) return;
    for (auto& timer : timers_)
        if (timer->target == target) timer->lastUpdate = clock_.now();
}

bool Scheduler::isTargetPaused(const Ref* target) const {
    return pausedTargets_.count(target) != 0;
}

void Scheduler::update() {
    const double now = clock_.now();
    const std::vector<std::shared_ptr<Timer>> snapshot = timers_;
    for (const auto& timer : snapshot) {
        if (timer->cancelled || isTargetPaused(timer->target)) continue;
        const RefPtr<Ref> keepAlive(timer->target);
        const double dt = now - timer->lastUpdate;
        timer->lastUpdate = now;
        advance(*timer, dt);
    }
}

void Scheduler::advance(Timer& timer, double dt) {
    timer.elapsed += dt;
    if (timer.waitingForDelay) {
        if (timer.elapsed + timeEpsilon < timer.delay) return;
        timer.waitingForDelay = false;
        // The surplus counts towards the interval: with delay 1, interval 0.5 and 1.6 elapsed, 0.6
        // remains, so the loop below fires once more and leaves 0.1.
        timer.elapsed -= timer.delay;
        fire(timer, static_cast<float>(timer.delay));
    }
    if (timer.interval <= 0) {
        if (!timer.cancelled && timer.elapsed > timeEpsilon) {
            timer.elapsed = 0;
            fire(timer, static_cast<float>(dt));
        }
        return;
    }
    // A call-back can cancel the timer or pause its target, so both are checked again before each
    // firing.
    while (!timer.cancelled && !isTargetPaused(timer.target) &&
           timer.elapsed + timeEpsilon >= timer.interval) {
        timer.elapsed -= timer.interval;
        fire(timer, static_cast<float>(timer.interval));
    }
}

void Scheduler::fire(Timer& timer, float argument) {
    if (timer.cancelled) return;
    ++timer.timesFired;
    // The first firing is not a repeat: with repeat 2, the third call makes 3 > 2 and is the last.
    const bool last = timer.repeat != RepeatForever && timer.timesFired > timer.repeat;
    const Callback callback = timer.callback;  // the timer may be replaced inside the call
    // Removed before the call, so that a call-back which schedules the same key again keeps its
    // new timer.
    if (last) unschedule(timer.key, timer.target);
    callback(argument);
}

}  // namespace engine
