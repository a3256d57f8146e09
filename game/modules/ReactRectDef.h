#pragma once

#include <string>

namespace Qv {

// One tappable spot of a picture.
struct ReactRectDef {
    std::string rect;  // "{{x,y},{w,h}}" in picture space (from the top left, y down)
    int eventId = 0;
};

}  // namespace Qv
