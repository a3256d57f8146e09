#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

// Multiplies the node's scale by the given factors over the duration.
class ScaleBy : public ScaleTo {
public:
    // A scaling by `factor` (or by separate factors) over `duration` seconds.
    static ScaleBy* create(float duration, float factor) {
        return create(duration, factor, factor);
    }
    static ScaleBy* create(float duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, factorX, factorY), factorX_(factorX), factorY_(factorY) {}
    float factorX_, factorY_;
};

}  // namespace engine
