#pragma once

#include "engine/actions/JumpBy.h"

namespace engine {

// Jumps the node to a position in `jumps` hops of the given height; it ends exactly there.
class JumpTo : public JumpBy {
public:
    // A jump to `position` in `jumps` hops `height` points high over `duration` seconds.
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    JumpTo(float duration, Vec2 position, float height, int jumps)
        : JumpBy(duration, {}, height, jumps), end_(position) {}
    Vec2 end_;
};

}  // namespace engine
