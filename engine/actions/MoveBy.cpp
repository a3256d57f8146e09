/*
 * Places the node at a fraction of the offset from its starting position.
 */
#include "engine/actions/MoveBy.h"

#include "engine/nodes/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Vec2 offset) {
    return autoreleased(new MoveBy(duration, offset));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(double t) {
    // Worked out from start_ and not the current position, so rounding errors don't add up over
    // the steps.
    if (target_) target_->setPosition(start_ + offset_ * static_cast<float>(t));
}

}  // namespace engine
