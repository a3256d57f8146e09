#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/nodes/Sprite.h"

namespace Qv {

// The still pictures of the front-door scenes and cut-scenes, placed by an anchor point.
class ScenePicture {
public:
    // A sprite of the image file with its anchor point at `position`, added to `parent` with the
    // z-order and tag; null (and nothing added) when the file is missing.
    static engine::Sprite* add(engine::Node* parent, const std::string& file, engine::Vec2 anchor,
                               engine::Vec2 position, int zOrder, int tag = 0);
};

}  // namespace Qv
