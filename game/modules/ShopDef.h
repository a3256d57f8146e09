#pragma once

#include <vector>

#include "game/modules/ShopOptionDef.h"

namespace Qv {

// One shop.
struct ShopDef {
    int shopId = -1;                     // −1: not found
    int cancelEventId = 0;               // started by the cancel line
    std::vector<ShopOptionDef> options;  // the rows, top to bottom
};

}  // namespace Qv
