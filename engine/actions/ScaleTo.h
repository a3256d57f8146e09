#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the node to the given factors over the duration; it ends exactly on them.
class ScaleTo : public ActionInterval {
public:
    // A scaling to `scale` (or to separate factors) over `duration` seconds.
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}
    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

}  // namespace engine
