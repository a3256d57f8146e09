/*
 * Keeps up to three image nodes as children and makes one of them visible according to the item's
 * state. Every setter and state change ends in showCurrentImage, which works the choice out afresh
 * from the enabled and pressed flags, so calls may come in any order.
 */
#include "engine/nodes/MenuItemSprite.h"

#include "engine/core/CreateWithInit.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Callback callback) {
    return create(normalImage, selectedImage, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       Callback callback) {
    return createWithInit<MenuItemSprite>(normalImage, selectedImage, disabledImage,
                                          std::move(callback));
}

bool MenuItemSprite::init(Node* normalImage, Node* selectedImage, Node* disabledImage,
                          Callback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    if (slot.get() == image) return;
    // The slot's own reference still holds the old image here, so it is removed before the slot is
    // overwritten.
    if (slot) removeChild(slot.get(), true);
    slot = image;
    if (image) {
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    showCurrentImage();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Runs even when replaceImage returned early, so passing the same image again picks up its new
    // size.
    setContentSize(image ? image->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

void MenuItemSprite::selected() {
    MenuItem::selected();
    showCurrentImage();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showCurrentImage();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showCurrentImage();
}

void MenuItemSprite::showCurrentImage() {
    Node* shown = normal_.get();
    // Being disabled outranks being pressed: a pressed item that is disabled and has no disabled
    // image shows the normal one, not the selected one.
    if (!isEnabled() && disabled_)
        shown = disabled_.get();
    else if (isEnabled() && isSelected() && selected_)
        shown = selected_.get();
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()})
        if (image) image->setVisible(image == shown);
}

}  // namespace engine
