/*
 * Turns image file names into sprites and hands them to the base item's init, which makes them
 * children and switches between them.
 */
#include "engine/nodes/MenuItemImage.h"

#include "engine/core/CreateWithInit.h"
#include "engine/nodes/Sprite.h"

namespace engine {

namespace {

Sprite* imageOrNothing(const std::string& fileName) {
    // An empty name yields null without trying to load anything; the base item takes null as an
    // image that is not there and shows the normal one in its place.
    return fileName.empty() ? nullptr : Sprite::create(fileName);
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return create(normalFile, selectedFile, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    return createWithInit<MenuItemImage>(normalFile, selectedFile, disabledFile,
                                         std::move(callback));
}

bool MenuItemImage::init(const std::string& normalFile, const std::string& selectedFile,
                         const std::string& disabledFile, Callback callback) {
    return MenuItemSprite::init(imageOrNothing(normalFile), imageOrNothing(selectedFile),
                                imageOrNothing(disabledFile), std::move(callback));
}

}  // namespace engine
