/*
 * Turns a move to a position into a MoveBy whose offset is found at start.
 */
#include "engine/actions/MoveTo.h"

#include "engine/nodes/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the start_ just stored by the base call, so it must come after it.
    offset_ = end_ - start_;
}

void MoveTo::update(double t) {
    if (t >= 1.0 && target_) {
        target_->setPosition(end_);
        return;
    }
    MoveBy::update(t);
}

}  // namespace engine
