/*
 * Creates the sprite from the file and falls back to an empty sprite when that gives null.
 */
#include "game/modules/FixedSprite.h"

namespace Qv {

engine::Sprite* FixedSprite::create(const std::string& fileName) {
    if (engine::Sprite* sprite = engine::Sprite::create(fileName)) return sprite;
    return engine::Sprite::create();
}

}  // namespace Qv
