/*
 * Turns touches into a close decision by hiding and showing the upper of two stacked sprites.
 * build must run before the other methods, which use its sprites without a null check.
 * closePressed carries a press from touchBegan to touchEnded or touchCancelled.
 */
#include "game/modules/CloseButton.h"

#include "game/modules/FixedSprite.h"

namespace Qv {

void CloseButton::build(engine::Node* module, int tagClose, int tagCloseOn, engine::Vec2 anchor,
                        engine::Vec2 position, int zOrder) {
    normal = FixedSprite::create(normalFile);
    pressed = FixedSprite::create(pressedFile);
    for (engine::Sprite* sprite : {normal, pressed}) {
        sprite->setAnchorPoint(anchor);
        sprite->setPosition(position);
    }
    module->addChild(normal, zOrder + 1, tagClose);
    module->addChild(pressed, zOrder, tagCloseOn);
}

void CloseButton::setPositionY(float y) {
    normal->setPositionY(y);
    pressed->setPositionY(y);
}

void CloseButton::touchBegan(std::optional<engine::Vec2> point) {
    if (!lies(point)) return;
    closePressed = true;
    normal->setVisible(false);
}

bool CloseButton::touchEnded(std::optional<engine::Vec2> point) {
    if (!closePressed) return false;
    // The look and the flag are restored before the hit test, so a release away from the button
    // also ends the press.
    normal->setVisible(true);
    closePressed = false;
    return lies(point);
}

void CloseButton::touchCancelled() { reset(); }

void CloseButton::reset() {
    closePressed = false;
    normal->setVisible(true);
}

bool CloseButton::lies(std::optional<engine::Vec2> point) const {
    return point && normal->getBoundingBox().containsPoint(*point);
}

}  // namespace Qv
