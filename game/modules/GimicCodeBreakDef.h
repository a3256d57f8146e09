#pragma once

#include <string>
#include <vector>

#include "game/modules/CodeDef.h"
#include "game/modules/ReactCodeDef.h"

namespace Qv {

// One code-break lock.
struct GimicCodeBreakDef {
    int gimicId = -1;                      // −1: not found
    int imageId = 0;                       // picture "gimic_<n>.png", atlas "gimic_images_<n>.plist"
    int cancelEventId = 0;                 // started by the close button
    std::string SE;                        // sound of every turn; empty: silent
    std::vector<CodeDef> codes;            // accepted codes, in file order
    std::vector<ReactCodeDef> reactCodes;  // the wheels: wheel k is entry k
};

}  // namespace Qv
