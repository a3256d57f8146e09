#pragma once

#include <cstdint>

namespace Qv {

// One block's story flag row: flag n (0 to 31) is bit n of `flag`.
struct PlayerFlagDef {
    uint32_t id = 0;
    uint32_t playerId = 0;
    uint32_t block = 0;
    uint32_t flag = 0;
};

}  // namespace Qv
