#pragma once

#include <string>

namespace Qv {

// One button of a button-order puzzle.
struct ReactButtonDef {
    std::string point;  // "{x,y}", its top-left corner in picture space
    int buttonId = 0;
};

}  // namespace Qv
