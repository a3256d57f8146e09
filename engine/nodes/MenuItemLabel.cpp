/*
 * Shows a node as a button by scaling the whole item while pressed and tinting the label while
 * disabled.
 */
#include "engine/nodes/MenuItemLabel.h"

#include "engine/core/CreateWithInit.h"

namespace engine {

namespace {
constexpr float pressedGrowth = 1.2f;
constexpr Color3B disabledColor{126, 126, 126};
}  // namespace

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    return createWithInit<MenuItemLabel>(label, std::move(callback));
}

bool MenuItemLabel::init(Node* label, Callback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    label_ = label;
    if (label) {
        label->setAnchorPoint({0, 0});
        label->setPosition(0, 0);
        addChild(label);
        setContentSize(label->getContentSize());
        // Kept so that enabling the item again can undo the grey.
        enabledColor_ = label->getColor();
    }
    return true;
}

void MenuItemLabel::selected() {
    // Must run before the base sets the flag: a second press in a row then keeps the first scale,
    // giving 1.2 from 1 and not 1.44.
    if (!isSelected()) releasedScale_ = getScale();
    MenuItem::selected();
    setScale(releasedScale_ * pressedGrowth);
}

void MenuItemLabel::unselected() {
    if (isSelected()) setScale(releasedScale_);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    if (label_) label_->setColor(enabled ? enabledColor_ : disabledColor);
}

}  // namespace engine
