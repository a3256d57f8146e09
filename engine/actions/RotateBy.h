#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the node by an angle in degrees (clockwise) over the duration.
class RotateBy : public ActionInterval {
public:
    // A turn by `degrees` (clockwise) over `duration` seconds.
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    float start_ = 0;
    float delta_;
};

}  // namespace engine
