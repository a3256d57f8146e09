#pragma once

#include <vector>

namespace Qv {

// One accepted order of a button-order puzzle: the entries that must end the input.
struct ButtonOrderDef {
    int eventId = 0;
    std::vector<int> buttonIdOrder;
};

}  // namespace Qv
