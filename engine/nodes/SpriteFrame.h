#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"

namespace engine {

// A rectangle of a texture, in texture pixels (origin at the top left of the picture), that a
// sprite can show.
class SpriteFrame : public Ref {
public:
    // Null when `texture` is null.
    static SpriteFrame* create(const TexturePtr& texture, const Rect& rectInPixels);

    // The texture and the rectangle of it that the frame shows.
    const TexturePtr& getTexture() const { return texture_; }
    const Rect& getRectInPixels() const { return rectInPixels_; }

private:
    SpriteFrame(TexturePtr texture, const Rect& rectInPixels)
        : texture_(std::move(texture)), rectInPixels_(rectInPixels) {}
    TexturePtr texture_;
    Rect rectInPixels_;
};

}  // namespace engine
