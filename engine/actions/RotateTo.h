#pragma once

#include "engine/actions/RotateBy.h"

namespace engine {

// Turns the node to an angle in degrees the short way round; it ends exactly on that angle.
class RotateTo : public RotateBy {
public:
    // A turn to `degrees` over `duration` seconds.
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    RotateTo(float duration, float degrees) : RotateBy(duration, 0), end_(degrees) {}
    float end_;
};

}  // namespace engine
