#pragma once

#include <string>

namespace Qv {

// One panel of an interactive-buttons puzzle.
struct InteractivePanelDef {
    std::string point;       // "{x,y}", its top-left corner in picture space
    int panelId = 0;         // names its frames and its tag
    int patterns = 0;        // number of states; states run from 0 to patterns − 1
    int defaultPattern = 0;  // the state when the puzzle opens
};

}  // namespace Qv
