#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

// Moves the node by an offset over the duration.
class MoveBy : public ActionInterval {
public:
    // A move by `offset` over `duration` seconds.
    static MoveBy* create(float duration, Vec2 offset);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    MoveBy(float duration, Vec2 offset) : ActionInterval(duration), offset_(offset) {}
    Vec2 start_;
    Vec2 offset_;
};

}  // namespace engine
