#pragma once

#include <string>
#include <vector>

#include "game/modules/InteractiveButtonDef.h"
#include "game/modules/InteractivePanelDef.h"
#include "game/modules/PatternDef.h"

namespace Qv {

// One interactive-buttons puzzle.
struct GimicInteractiveButtonDef {
    int gimicId = -1;                          // −1: not found
    int imageId = 0;                           // picture "gimic_<n>.png", atlas "gimic_images_<n>.plist"
    int cancelEventId = 0;                     // started by the close button
    std::string SE;                            // sound of every press; empty: silent
    std::vector<PatternDef> patterns;          // accepted patterns, in file order
    std::vector<InteractiveButtonDef> buttons; // the buttons, in file order
    std::vector<InteractivePanelDef> panels;   // the panels: panel k is entry k
};

}  // namespace Qv
