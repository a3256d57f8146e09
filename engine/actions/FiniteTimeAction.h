#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a known length in seconds (0 for instant actions); only these can be
// chained in sequences, spawns and repeats.
class FiniteTimeAction : public Action {
public:
    // The length in seconds.
    float getDuration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration < 0 ? 0 : duration) {}
    float duration_;
};

}  // namespace engine
