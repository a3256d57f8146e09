/*
 * Adds a parabolic lift to a straight move from the node's starting position.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, Vec2 offset, float height, int jumps) {
    return autoreleased(new JumpBy(duration, offset, height, jumps));
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(double t) {
    if (!target_) return;
    const double hop = std::fmod(t * jumps_, 1.0);
    // hop * (1 - hop) peaks at 0.25, so the factor 4 makes the peak height_. With 2 jumps, t =
    // 0.25 gives hop 0.5 and full height; at t = 1 hop wraps to 0 and no lift remains.
    const double lift = height_ * 4.0 * hop * (1.0 - hop);
    target_->setPosition(start_.x + offset_.x * static_cast<float>(t),
                         start_.y + static_cast<float>(offset_.y * t + lift));
}

}  // namespace engine
