/*
 * Ties floor numbers 1 to 4 and block ids 1 to 12 to functions that create the matching class.
 * Building a map creates no floor or block; that happens when a registry calls an entry. A new
 * class needs both its include and its entry here.
 */
#include "game/app/GameClasses.h"

#include "game/floor/GameFloor1.h"
#include "game/floor/GameFloor2.h"
#include "game/floor/GameFloor3.h"
#include "game/floor/GameFloor4.h"
#include "game/script/GameBlock1.h"
#include "game/script/GameBlock10.h"
#include "game/script/GameBlock11.h"
#include "game/script/GameBlock12.h"
#include "game/script/GameBlock2.h"
#include "game/script/GameBlock3.h"
#include "game/script/GameBlock4.h"
#include "game/script/GameBlock5.h"
#include "game/script/GameBlock6.h"
#include "game/script/GameBlock7.h"
#include "game/script/GameBlock8.h"
#include "game/script/GameBlock9.h"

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
    // std::map holds one entry per key, so an id repeated by mistake would be dropped without an
    // error.
    return {
        {1, [] { return GameBlock1::create(); }},
        {2, [] { return GameBlock2::create(); }},
        {3, [] { return GameBlock3::create(); }},
        {4, [] { return GameBlock4::create(); }},
        {5, [] { return GameBlock5::create(); }},
        {6, [] { return GameBlock6::create(); }},
        {7, [] { return GameBlock7::create(); }},
        {8, [] { return GameBlock8::create(); }},
        {9, [] { return GameBlock9::create(); }},
        {10, [] { return GameBlock10::create(); }},
        {11, [] { return GameBlock11::create(); }},
        {12, [] { return GameBlock12::create(); }},
    };
}

// The flag is static and outlives the block objects, so creating a new GameBlock6 is not relied on
// to clear it.
void GameClasses::resetBlockCounters() {
    GameBlock6::cursed = false;
}

}  // namespace Qv
