#pragma once

#include <map>

#include "game/floor/FloorRegistry.h"
#include "game/script/GameBlockRegistry.h"

namespace Qv {

// The game's floor classes by floor number and block classes by block id, written out in one
// file (GameClasses.cpp). The floor and block registries start from these lists.
class GameClasses {
public:
    static std::map<int, FloorRegistry::Factory> floors();
    static std::map<int, GameBlockRegistry::Factory> blocks();
    // Sets the counters that block classes keep for the whole run back to a new game's values.
    static void resetBlockCounters();
};

}  // namespace Qv
