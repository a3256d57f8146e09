#pragma once

#include <string>

namespace Qv {

// One row of a shop.
struct ShopOptionDef {
    int optionId = 0;   // gives the tags of the row's two labels
    std::string label;  // the goods' name
    std::string price;  // the price, as text to show
    int eventId = 0;    // started by a tap on the row
    int size = 0;       // font size of the row's texts, in points
};

}  // namespace Qv
