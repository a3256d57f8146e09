/*
 * Drives several actions from one clock, turning overall progress into seconds and then into each
 * action's own progress. Actions that end before the longest one are marked, so they are neither
 * updated nor stopped again.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Spawn(actions));
}

float Spawn::longestDuration(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (const FiniteTimeAction* action : actions)
        if (action) longest = std::max(longest, action->getDuration());
    return longest;
}

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions)
    : ActionInterval(longestDuration(actions)) {
    for (FiniteTimeAction* action : actions)
        if (action) actions_.emplace_back(action);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Cleared at each start, so the spawn can run again.
    finished_.assign(actions_.size(), false);
    for (auto& action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(double t) {
    const double now = t * duration_;
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        const double length = action->getDuration();
        // With actions of 1 s and 4 s, t = 0.5 is 2 s: the first ends and the second gets 0.5.
        if (t < 1.0 && now + timeEpsilon < length) {
            action->update(now / length);
            continue;
        }
        // Marked first, so a stop() made during the final update passes over this action.
        finished_[i] = true;
        action->update(1.0);
        if (target_) action->stop();
    }
}

}  // namespace engine
