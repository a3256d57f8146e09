/*
 * Makes autoreleased frames, refusing a null texture so that no frame lacks one.
 */
#include "engine/nodes/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const TexturePtr& texture, const Rect& rectInPixels) {
    return texture ? autoreleased(new SpriteFrame(texture, rectInPixels)) : nullptr;
}

}  // namespace engine
