#pragma once

#include "engine/core/RefPtr.h"
#include "engine/nodes/MenuItem.h"

namespace engine {

// A menu item drawn by one of three nodes: the normal image, the selected image while
// pressed and the disabled image while disabled (the normal one when an image is missing).
// Its content size is the normal image's.
class MenuItemSprite : public MenuItem {
public:
    // An item of two images, or of three with a disabled look; the images become children.
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Callback callback);
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                  Callback callback);
    // Takes the images and the call-back.
    bool init(Node* normalImage, Node* selectedImage, Node* disabledImage, Callback callback);
    bool init() override { return init(nullptr, nullptr, nullptr, nullptr); }

    // Replaces an image (null removes it).
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void showCurrentImage();

    RefPtr<Node> normal_;
    RefPtr<Node> selected_;
    RefPtr<Node> disabled_;
};

}  // namespace engine
