#pragma once

#include <cstdint>
#include <string>

namespace Qv {

// The player row: gold, the items held as three 32-bit sets, the game-wide flag word and the
// creation date.
struct PlayerDef {
    int32_t id = 0;
    std::string name;
    uint32_t systemFlag = 0;
    int32_t gold = 0;
    uint32_t items1 = 0;  // items 0 to 31
    uint32_t items2 = 0;  // items 32 to 63
    uint32_t items3 = 0;  // items 64 to 95
    std::string createdAt;
};

}  // namespace Qv
