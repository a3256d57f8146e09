#include "game/app/GameClasses.h"

#include "game/floor/GameFloor1.h"
#include "game/floor/GameFloor2.h"
#include "game/floor/GameFloor3.h"
#include "game/script/GameBlock1.h"

namespace Qv {

std::map<int, FloorRegistry::Factory> GameClasses::floors() {
    return {
        {1, [] { return GameFloor1::create(); }},
        {2, [] { return GameFloor2::create(); }},
        {3, [] { return GameFloor3::create(); }},
    };
}

std::map<int, GameBlockRegistry::Factory> GameClasses::blocks() {
    return {
        {1, [] { return GameBlock1::create(); }},
    };
}

}  // namespace Qv
