/*
 * Supplies the floors that the floor tests enter: registration stores one factory per floor
 * number, and the factory's init sets size, blocks and transfer points by that number.
 */
#include "FixtureFloor.h"

#include "engine/core/CreateWithInit.h"
#include "game/floor/FloorRegistry.h"

namespace Qv::testing {

void FixtureFloor::registerFloors() {
    for (int number : {floorNumber91, floorNumber92})
        FloorRegistry::add(number, [number]() -> GameFloorAbstract* {
            // The number is captured by value because the factory outlives the loop variable.
            return engine::createWithInit<FixtureFloor>(number);
        });
}

bool FixtureFloor::init(int number) {
    floorNumber = number;
    if (number == floorNumber91) {
        gridSize = {20, 30};
        blockIds = {firstBlock, secondBlock};
        transferPoints = {transferPoint};
    } else {
        gridSize = {6, 4};
        blockIds = {firstBlock};
    }
    // The base init comes last so that it finds the fields above already set.
    return GameFloorAbstract::init();
}

void FixtureFloor::transfer(engine::Vec2 address) {
    if (!isSameAddress(address, transferPoint)) return;
    // 288 is nine columns of 32, one less than a screen width of 320, so column 9 with the
    // transfer point stays in view.
    if (currentBlockId == firstBlock) scrollToBlock({-288, 0}, secondBlock);
    else if (currentBlockId == secondBlock) scrollToBlock({288, 0}, firstBlock);
}

}  // namespace Qv::testing
