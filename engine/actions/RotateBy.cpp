/*
 * Sets the node's angle to its starting rotation plus a fraction of the turn.
 */
#include "engine/actions/RotateBy.h"

#include "engine/nodes/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    return autoreleased(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(double t) {
    // The sum isn't wrapped here: from 300 with a turn of 90, t = 1 passes 390.
    if (target_) target_->setRotation(start_ + delta_ * static_cast<float>(t));
}

}  // namespace engine
