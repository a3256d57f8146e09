/*
 * Creates a sprite from an image file and places it on a parent in one call.
 */
#include "game/scenes/ScenePicture.h"

namespace Qv {

engine::Sprite* ScenePicture::add(engine::Node* parent, const std::string& file, engine::Vec2 anchor,
                                  engine::Vec2 position, int zOrder, int tag) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    // Callers may ignore the result: a missing picture leaves the parent unchanged.
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent->addChild(sprite, zOrder, tag);
    return sprite;
}

}  // namespace Qv
