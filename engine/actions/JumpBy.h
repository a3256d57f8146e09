#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

// Moves the node by an offset in `jumps` parabolic hops of the given height over the duration.
class JumpBy : public ActionInterval {
public:
    // A jump by `offset` in `jumps` hops `height` points high over `duration` seconds.
    static JumpBy* create(float duration, Vec2 offset, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    JumpBy(float duration, Vec2 offset, float height, int jumps)
        : ActionInterval(duration),
          offset_(offset),
          height_(height),
          jumps_(jumps < 1 ? 1 : jumps) {}
    Vec2 start_;
    Vec2 offset_;

private:
    float height_;
    int jumps_;
};

}  // namespace engine
