/*
 * Builds the two fixture floors from one class, with the floor number choosing their blocks and
 * transfer points.
 */
#include "tests/support/StageFloor.h"

#include "engine/core/CreateWithInit.h"
#include "game/floor/FloorRegistry.h"

namespace stagetest {

void StageFloor::registerFloors() {
    for (int number : {firstFloor, secondFloor})
        Qv::FloorRegistry::add(number, [number]() -> Qv::GameFloorAbstract* {
            return engine::createWithInit<StageFloor>(number);
        });
}

bool StageFloor::init(int number) {
    // The fields are filled before the base init() runs.
    floorNumber = number;
    gridSize = {10, 11};
    if (number == firstFloor) {
        blockIds = {firstBlock, secondBlock};
        transferPoints = {transferPoint};
    } else {
        blockIds = {secondFloorBlock};
    }
    return GameFloorAbstract::init();
}

void StageFloor::transfer(engine::Vec2 address) {
    // Once block 95 is current, stepping on the same point does nothing.
    if (currentBlockId == firstBlock && isSameAddress(address, transferPoint))
        scrollToBlock({-288, 0}, secondBlock);
}

}  // namespace stagetest
