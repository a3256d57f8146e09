#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the node to full transparency (0) over the duration.
class FadeOut : public FadeTo {
public:
    // A fade to 0 over `duration` seconds.
    static FadeOut* create(float duration) { return autoreleased(new FadeOut(duration)); }

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace engine
