#pragma once

#include <vector>

#include "engine/nodes/Menu.h"

namespace Qv {

// The menus of the front-door scenes: an engine menu placed by its bottom-left corner at the
// origin and as large as the screen, so that its items are positioned in screen points.
class ScreenMenu {
public:
    // A screen-sized menu of the items (null entries skipped); null when it cannot be made.
    static engine::Menu* create(const std::vector<engine::MenuItem*>& items);
    // Lets the menu child of `parent` with the tag take taps, or not; nothing without one.
    static void setEnabled(const engine::Node* parent, int tag, bool enabled);
};

}  // namespace Qv
