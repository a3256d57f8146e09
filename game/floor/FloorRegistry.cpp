/*
 * Holds the one map from floor number to factory that the whole program shares, and turns a number
 * into a new floor through it.
 */
#include "game/floor/FloorRegistry.h"

#include <string>

#include "engine/core/Log.h"
#include "game/app/GameClasses.h"

namespace Qv {

std::map<int, FloorRegistry::Factory>& FloorRegistry::factories() {
    // Filled on the first call, whichever method makes it; later additions change this map.
    static std::map<int, Factory> registered = GameClasses::floors();
    return registered;
}

void FloorRegistry::add(int floorNumber, Factory factory) {
    factories()[floorNumber] = std::move(factory);
}

bool FloorRegistry::contains(int floorNumber) { return factories().count(floorNumber) != 0; }

GameFloorAbstract* FloorRegistry::create(int floorNumber) {
    const auto found = factories().find(floorNumber);
    // Calling an empty std::function would throw, so it counts as missing here, although contains
    // still answers true for it.
    if (found == factories().end() || !found->second) {
        engine::logError("no-floor-class", "no floor class is registered for floor " + std::to_string(floorNumber));
        return nullptr;
    }
    GameFloorAbstract* floor = found->second();
    if (floor == nullptr) engine::logError("no-floor-class", "floor " + std::to_string(floorNumber) + " could not be created");
    return floor;
}

}  // namespace Qv
