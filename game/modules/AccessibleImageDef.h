#pragma once

#include <vector>

#include "game/modules/ReactRectDef.h"

namespace Qv {

// One tappable picture, or the detail picture of an item.
struct AccessibleImageDef {
    int accessibleId = -1;                // the id, or the item id in the item file; −1: not found
    int imageId = -1;                     // the picture "image_<imageId>.png"; −1: no picture
    int cancelEventId = 0;                // started by the close button (not for items)
    std::vector<ReactRectDef> reactRects; // the spots, in file order
};

}  // namespace Qv
