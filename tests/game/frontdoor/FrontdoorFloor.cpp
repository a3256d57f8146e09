/*
 * Registers one floor class under four numbers, each captured by value in its own factory, and
 * sets number and grid before the base initialisation runs.
 */
#include "tests/game/frontdoor/FrontdoorFloor.h"

#include "engine/core/CreateWithInit.h"
#include "game/floor/FloorRegistry.h"

namespace frontdoor {

void FrontdoorFloor::registerFloors() {
    for (int number = 1; number <= 4; ++number)
        Qv::FloorRegistry::add(
            number, [number]() -> Qv::GameFloorAbstract* { return engine::createWithInit<FrontdoorFloor>(number); });
}

bool FrontdoorFloor::init(int number) {
    floorNumber = number;
    gridSize = {10, 11};
    return GameFloorAbstract::init();
}

}  // namespace frontdoor
