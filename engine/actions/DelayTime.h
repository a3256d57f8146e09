#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits for the duration and changes nothing (a pause inside a sequence).
class DelayTime : public ActionInterval {
public:
    // A wait of `duration` seconds.
    static DelayTime* create(float duration) { return autoreleased(new DelayTime(duration)); }

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
