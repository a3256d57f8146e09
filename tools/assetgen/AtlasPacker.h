#pragma once

#include <vector>

#include "engine/core/Value.h"
#include "tools/assetgen/AssetCatalog.h"
#include "tools/assetgen/Canvas.h"

namespace assetgen {

// A packed atlas: the texture and the property list that names each frame's rectangle in it.
struct PackedAtlas {
    Canvas texture;
    engine::Value plist;
};

// Packs the frames of an atlas into one texture, in shelves of frames of equal height, with
// a gap between frames so that filtering never bleeds one frame into the next.
class AtlasPacker {
public:
    static constexpr int kGap = 2;

    // `frames[i]` is the picture of `atlas.frames[i]`. The property list has "frames" (name to
    // {"frame": "{{x,y},{w,h}}"} in texture pixels, never rotated or trimmed) and "metadata"
    // ({"textureFileName", "size": "{w,h}"}).
    static PackedAtlas pack(const Atlas& atlas, const std::vector<Canvas>& frames);
};

}  // namespace assetgen
