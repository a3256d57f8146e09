/*
 * Interpolates from the opacity the node has at start to the end value.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return autoreleased(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(double t) {
    if (!target_) return;
    const double opacity = start_ + (end_ - start_) * t;
    // Rounds rather than truncates: from 0 to 255, t = 0.5 gives 127.5 and so 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(opacity)));
}

}  // namespace engine
