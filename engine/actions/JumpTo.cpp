/*
 * Reuses JumpBy with an offset worked out once the start position is known.
 */
#include "engine/actions/JumpTo.h"

#include "engine/nodes/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    return autoreleased(new JumpTo(duration, position, height, jumps));
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    offset_ = end_ - start_;
}

void JumpTo::update(double t) {
    // Sets end_ directly, since start_ plus the offset can miss it by float rounding.
    if (t >= 1.0 && target_) {
        target_->setPosition(end_);
        return;
    }
    JumpBy::update(t);
}

}  // namespace engine
