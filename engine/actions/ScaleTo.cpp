/*
 * Blends both scale axes linearly from the values read at start to the end values.
 */
#include "engine/actions/ScaleTo.h"

#include "engine/nodes/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(double t) {
    if (!target_) return;
    // Setting the end values directly keeps rounding in the blend from leaving the node slightly
    // off.
    if (t >= 1.0) {
        target_->setScale(endX_, endY_);
        return;
    }
    const auto k = static_cast<float>(t);
    target_->setScale(startX_ + (endX_ - startX_) * k, startY_ + (endY_ - startY_) * k);
}

}  // namespace engine
