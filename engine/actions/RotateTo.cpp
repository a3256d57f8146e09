/*
 * Turns a node by giving the base action the shortest signed turn.
 */
#include "engine/actions/RotateTo.h"

#include <cmath>

#include "engine/nodes/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    return autoreleased(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // fmod keeps the sign: from 350 to 10 gives -340, and adding 360 makes it 20.
    float turn = std::fmod(end_ - start_, 360.0f);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    delta_ = turn;
}

void RotateTo::update(double t) {
    if (t >= 1.0 && target_) {
        target_->setRotation(end_);
        return;
    }
    RotateBy::update(t);
}

}  // namespace engine
