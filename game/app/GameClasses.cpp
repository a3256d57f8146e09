#include "game/app/GameClasses.h"

#include "game/floor/GameFloor1.h"
#include "game/floor/GameFloor2.h"
#include "game/floor/GameFloor3.h"
#include "game/floor/GameFloor4.h"
#include "game/script/GameBlock1.h"
#include "game/script/GameBlock11.h"
#include "game/script/GameBlock12.h"

namespace Qv {

std::map<int, FloorRegistry::Factory> GameClasses::floors() {
    return {
        {1, [] { return GameFloor1::create(); }},
        {2, [] { return GameFloor2::create(); }},
        {3, [] { return GameFloor3::create(); }},
        {4, [] { return GameFloor4::create(); }},
    };
}

std::map<int, GameBlockRegistry::Factory> GameClasses::blocks() {
    return {
        {1, [] { return GameBlock1::create(); }},
        {11, [] { return GameBlock11::create(); }},
        {12, [] { return GameBlock12::create(); }},
    };
}

}  // namespace Qv
