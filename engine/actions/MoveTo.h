#pragma once

#include "engine/actions/MoveBy.h"

namespace engine {

// Moves the node to a position over the duration; it ends exactly on that position.
class MoveTo : public MoveBy {
public:
    // A move to `position` over `duration` seconds.
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    MoveTo(float duration, Vec2 position) : MoveBy(duration, {}), end_(position) {}
    Vec2 end_;
};

}  // namespace engine
