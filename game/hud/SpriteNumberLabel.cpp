/*
 * Draws a number as a row of digit sprites. Creating a label loads the atlas of its digit set;
 * setting a number then drops the old sprites, adds new ones from the units leftwards and finally
 * shifts the whole row for the alignment. Each sprite's tag is its rank, 1 for the units, and the
 * shift relies on that tag. Alignment and digit set are read while the number is set, so they must
 * be chosen before.
 */
#include "game/hud/SpriteNumberLabel.h"

#include <cstdint>

#include "engine/core/CreateWithInit.h"
#include "engine/nodes/Sprite.h"
#include "game/hud/SpriteCacheCenter.h"

namespace Qv {

namespace {

// The atlas file of digit set k.
std::string atlasFileOfSet(int k) {
    return std::string(SpriteNumberLabel::spriteFilePrefix) + std::to_string(k) + ".plist";
}

}  // namespace

SpriteNumberLabel* SpriteNumberLabel::create() {
    SpriteNumberLabel* label = engine::createWithInit<SpriteNumberLabel>();
    if (label) SpriteCacheCenter::getInstance()->registerPlist(atlasFileOfSet(label->spriteId));
    return label;
}

SpriteNumberLabel* SpriteNumberLabel::createWithSpriteId(int k) {
    SpriteNumberLabel* label = create();
    // The plain create has already loaded the atlas of set 1, so for another k both atlases end up
    // registered.
    if (!label) return nullptr;
    label->spriteId = k;
    SpriteCacheCenter::getInstance()->registerPlist(atlasFileOfSet(k));
    return label;
}

bool SpriteNumberLabel::init() { return engine::Node::init(); }

void SpriteNumberLabel::setAlign(int newAlign) { align = newAlign; }

std::string SpriteNumberLabel::getFrameNameDigit(int d) const {
    // Digit 7 of set 2 is "qv_sprite_number_label_2_7.png"; the frames in the atlas must follow
    // this pattern.
    return std::string(spriteFilePrefix) + std::to_string(spriteId) + "_" + std::to_string(d) +
           ".png";
}

engine::Vec2 SpriteNumberLabel::getAnchorPointByAlign() const {
    switch (align) {
        case ALIGN_LEFT:
            return {0.0f, 1.0f};
        case ALIGN_CENTER:
            return {0.5f, 1.0f};
        case ALIGN_RIGHT:
            return {1.0f, 1.0f};
        default:
            return {-1.0f, -1.0f};
    }
}

float SpriteNumberLabel::addDigit(int d, int rank, float x, engine::Vec2 anchor) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(
        SpriteCacheCenter::getInstance()->getSpriteFrameWithName(getFrameNameDigit(d)));
    // With a width of 0 the next digit takes the same x, so a missing frame leaves no gap.
    if (!sprite) return 0;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(x, 0);
    addChild(sprite, 0, rank);
    return sprite->getContentSize().width;
}

void SpriteNumberLabel::setNumber(int n) {
    removeAllChildren();
    number = n;
    const engine::Vec2 anchor = getAnchorPointByAlign();
    int digitCount = 0;
    // Zero needs its own branch: 0 / 1 is below 1, so the loop would draw nothing.
    if (n == 0) {
        addDigit(0, 1, 0, anchor);
        digitCount = 1;
    } else {
        float x = 0;
        // 64-bit place values: p × 10 stays exact for every 32-bit n.
        for (int64_t p = 1; static_cast<double>(n) / static_cast<double>(p) >= 1; p *= 10) {
            ++digitCount;
            // Cuts out the digit at place p. For 507 the passes give 507 % 10 / 1 = 7, 507 % 100 /
            // 10 = 0 and 507 % 1000 / 100 = 5; at p = 1000 the quotient 0.507 ends the loop.
            x -= addDigit(static_cast<int>(n % (p * 10) / p), digitCount, x, anchor);
        }
    }
    alignDigits(digitCount, anchor);
}

void SpriteNumberLabel::alignDigits(int digitCount, engine::Vec2 anchor) {
    const engine::Node* units = getChildByTag(1);
    // The units sprite is the reference for the digit width, so without it the row stays
    // unshifted.
    if (!units) return;
    const float labelWidth = getContentSize().width;
    float shift = labelWidth;
    if (align == ALIGN_LEFT || align == ALIGN_CENTER) {
        // One width stands for all digits, which presumes digit frames of equal width.
        const float digitWidth = units->getContentSize().width;
        const float numberWidth = static_cast<float>(digitCount) * digitWidth;
        const float start = align == ALIGN_LEFT ? numberWidth : (labelWidth - numberWidth) * 0.5f;
        // For left alignment, three digits 10 wide stand at 0, -10 and -20 with anchor x 0; the
        // shift is 30 - 0 - 10 = 20, which puts the leading digit at 0.
        shift = start - units->getPositionX() - digitWidth * (1 - anchor.x);
    }
    for (engine::Node* digit : getChildren()) digit->setPositionX(digit->getPositionX() + shift);
}

}  // namespace Qv
