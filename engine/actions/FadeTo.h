#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Changes the node's opacity to a value over the duration; it ends exactly on it.
class FadeTo : public ActionInterval {
public:
    // A fade to `opacity` over `duration` seconds.
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}

private:
    uint8_t start_ = 255;
    uint8_t end_;
};

}  // namespace engine
