#pragma once

#include "engine/core/RefPtr.h"
#include "engine/nodes/MenuItem.h"

namespace engine {

// A menu item drawn by a label (any node): it grows by a fifth while pressed and turns grey
// while disabled. Its content size is the label's.
class MenuItemLabel : public MenuItem {
public:
    // An item showing `label` (retained as its child).
    static MenuItemLabel* create(Node* label, Callback callback);
    bool init(Node* label, Callback callback);
    bool init() override { return init(nullptr, nullptr); }

    // The node the item shows.
    Node* getLabel() const { return label_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    RefPtr<Node> label_;
    float releasedScale_ = 1;
    Color3B enabledColor_;
};

}  // namespace engine
