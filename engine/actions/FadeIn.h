#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the node to full opacity (255) over the duration.
class FadeIn : public FadeTo {
public:
    // A fade to 255 over `duration` seconds.
    static FadeIn* create(float duration) { return autoreleased(new FadeIn(duration)); }

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

}  // namespace engine
