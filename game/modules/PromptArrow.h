#pragma once

#include "engine/nodes/Sprite.h"

namespace Qv {

// The arrow that invites a tap: the picture "shared_prompt_arrow.png" that jumps down a few
// points, pauses, jumps back and pauses again, forever.
class PromptArrow {
public:
    static constexpr const char* fileName = "shared_prompt_arrow.png";

    // An arrow bobbing by `drop` points with a pause of `pause` seconds after each jump.
    static engine::Sprite* create(float drop, float pause);
};

}  // namespace Qv
