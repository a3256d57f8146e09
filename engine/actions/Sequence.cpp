/*
 * Plays actions back to back on one clock: the constructor lays out start times, and update turns
 * overall progress into seconds and then into the current action's own progress. The position in
 * the list is kept between frames.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(actions));
}

float Sequence::totalDuration(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (const FiniteTimeAction* action : actions)
        if (action) total += action->getDuration();
    return static_cast<float>(total);
}

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(totalDuration(actions)) {
    double start = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        actions_.emplace_back(action);
        starts_.push_back(start);
        start += action->getDuration();
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Actions before the current one were stopped as they finished, and later ones never started.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(double t) {
    const double now = t * duration_;
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_[current_].get();
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double start = starts_[current_];
        // With actions of 1 s and 2 s, t = 0.5 is 1.5 s: the first finishes and the second gets
        // 0.25. At t = 1 the rest all finish, whatever the rounding.
        if (t < 1.0 && now + timeEpsilon < start + action->getDuration()) {
            // The tolerance may end the previous action slightly early, which would make this time
            // negative.
            action->update(std::max(0.0, (now - start) / action->getDuration()));
            return;
        }
        action->update(1.0);
        if (!target_) return;  // a call-back stopped this sequence
        action->stop();
        ++current_;
        currentStarted_ = false;
    }
}

}  // namespace engine
