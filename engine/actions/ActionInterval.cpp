/*
 * Turns elapsed seconds into progress from 0 to 1 for update().
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // Testing isDone() first keeps a zero duration out of the division.
    update(isDone() ? 1.0 : std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

bool ActionInterval::isDone() const { return elapsed_ + timeEpsilon >= duration_; }

}  // namespace engine
