#pragma once

#include <string>
#include <vector>

#include "game/modules/ButtonOrderDef.h"
#include "game/modules/ReactButtonDef.h"

namespace Qv {

// One button-order puzzle.
struct GimicButtonOrderDef {
    int gimicId = -1;                            // −1: not found
    int imageId = 0;                             // picture "gimic_<n>.png", atlas "gimic_images_<n>.plist"
    int cancelEventId = 0;                       // started by the close button
    bool oneWay = false;                         // each button once, and it stays lit
    std::string SE;                              // sound of an accepted press; empty: silent
    std::vector<ButtonOrderDef> buttonIdOrders;  // accepted orders, in file order
    std::vector<ReactButtonDef> reactButtons;    // the buttons, in file order
};

}  // namespace Qv
