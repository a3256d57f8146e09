#pragma once

#include "engine/nodes/MenuItemImage.h"

namespace Qv {

// The skip button of the cut-scenes, at the bottom right just above the banner strip.
class SkipButton {
public:
    // The button with its tag, calling `callback` when pressed; null when it cannot be made.
    static engine::MenuItemImage* create(int tag, engine::MenuItem::Callback callback);
};

}  // namespace Qv
