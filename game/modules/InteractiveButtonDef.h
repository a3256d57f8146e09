#pragma once

#include <string>
#include <vector>

namespace Qv {

// One button of an interactive-buttons puzzle.
struct InteractiveButtonDef {
    std::string point;                     // "{x,y}", its top-left corner in picture space
    int buttonId = 0;                      // names its frames and its tag
    std::vector<int> panelChangeDistance;  // how far a press advances each panel, in panel order
};

}  // namespace Qv
