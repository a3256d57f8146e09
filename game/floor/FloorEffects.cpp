/*
 * Builds each effect from a node on the floor and an action that drives it. The object keeps no
 * state of its own beyond the floor: whiteOut and whiteOutResume find their shared layer by its
 * tag. Statues remove themselves when done, whereas the colour layers remain as children of the
 * floor even when faded out.
 */
#include "game/floor/FloorEffects.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "game/hud/SpriteCacheCenter.h"

namespace Qv {

namespace {

// The statue's frames, "object_101_1.png" to "_3".
constexpr const char* statueFrames[] = {"object_101_1.png", "object_101_2.png", "object_101_3.png"};
constexpr int statueZOrder = 500;

engine::Size visibleSize() { return engine::Director::getInstance().getVisibleSize(); }

}  // namespace

void FloorEffects::addFadingLayer(engine::Color3B color, engine::Vec2 anchor, engine::Point position,
                                  engine::Size size, int zOrder, int tag, float seconds, uint8_t opacity) const {
    engine::LayerColor* layer = engine::LayerColor::create({color.r, color.g, color.b, 255}, size.width, size.height);
    layer->setAnchorPoint(anchor);
    // Makes the position refer to the anchor; whiteOutGrid needs this to hang its layer from the
    // top-left corner.
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setPosition(position);
    // Replaces the full opacity given at creation, so the fade starts from invisible.
    layer->setOpacity(0);
    floor.addChild(layer, zOrder, tag);
    layer->runAction(engine::FadeTo::create(seconds, opacity));
}

void FloorEffects::whiteOutGrid(engine::Point topLeft, engine::Size gridSize) const {
    addFadingLayer({255, 255, 255}, {0, 1}, topLeft, gridSize, 1000, 0, 3.0f, 255);
}

void FloorEffects::flashStatues(const std::vector<engine::Point>& cells) const {
    std::vector<engine::SpriteFrame*> frames;
    for (const char* name : statueFrames) frames.push_back(SpriteCacheCenter::getInstance()->getSpriteFrameWithName(name));
    for (engine::Point cell : cells) {
        engine::Sprite* statue = engine::Sprite::createWithSpriteFrame(frames.front());
        // All statues start from the same frame, so if one cannot be made, the rest could not be
        // either.
        if (statue == nullptr) return;  // the missing frame has been logged
        statue->setAnchorPoint({0, 0});
        statue->setPosition(cell);
        floor.addChild(statue, statueZOrder);
        // Three frames of 0.4 s played twice take 2.4 s; the removal has to come last in the
        // sequence.
        statue->runAction(engine::Sequence::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.4f, 2)),
            engine::RemoveSelf::create()));
    }
}

void FloorEffects::flyAway(engine::Node& sprite) const {
    // The sprite is only moved, not removed, and stays a child of its parent.
    sprite.runAction(engine::EaseIn::create(engine::MoveBy::create(2.0f, {0, visibleSize().height}), 2.0f));
}

void FloorEffects::whiteOut() const {
    // Reusing the layer keeps repeated calls from stacking, and the fade starts from whatever
    // opacity whiteOutResume has left.
    if (engine::Node* layer = floor.getChildByTag(tagWhiteOutLayer)) {
        layer->runAction(engine::FadeTo::create(1.0f, 255));
        return;
    }
    addFadingLayer({128, 0, 0}, {0, 0}, {0, 0}, visibleSize(), 602, tagWhiteOutLayer, 1.0f, 255);
}

void FloorEffects::whiteOutResume() const {
    if (engine::Node* layer = floor.getChildByTag(tagWhiteOutLayer)) layer->runAction(engine::FadeTo::create(2.0f, 0));
}

void FloorEffects::blackOut(int zOrder) const {
    const engine::Size visible = visibleSize();
    // Twice the visible height, so the dark area reaches a full screen above the visible one.
    // There is no look-up as in whiteOut: each call adds another layer, and two together look
    // darker than one.
    addFadingLayer({0, 0, 0}, {0, 0}, {0, 0.5f}, {visible.width, 2 * visible.height}, zOrder, 0, 1.0f, 192);
}

}  // namespace Qv
