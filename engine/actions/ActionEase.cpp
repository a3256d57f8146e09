/*
 * Feeds the inner action eased progress through update() instead of stepping it.
 */
#include "engine/actions/ActionEase.h"

namespace engine {

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// At t = 1 the curve is bypassed, so rounding in ease() can't shift the end state.
void ActionEase::update(double t) { inner_->update(t >= 1.0 ? 1.0 : ease(t)); }

}  // namespace engine
