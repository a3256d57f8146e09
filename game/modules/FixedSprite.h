#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

namespace Qv {

// The sprites of the game's fixed look (boxes, panels, buttons, arrows): when the picture is
// missing (the engine logs the file) an empty sprite stands in, so that every layout built on
// it still holds and nothing is null.
class FixedSprite {
public:
    // A sprite of the image file, or an empty one when the file cannot be loaded.
    static engine::Sprite* create(const std::string& fileName);
};

}  // namespace Qv
