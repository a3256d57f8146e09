#pragma once

#include "game/floor/GameFloorAbstract.h"

namespace stagetest {

// The fixture floors of the stage tests (files under tests/fixtures/stage): floor 95, 10 × 11
// open cells with the hero at (2, 5) and a chest at (6, 5) whose event is 1, blocks 94 and 95,
// and a transfer point (9, 5) that makes block 95 current; floor 96, the hero alone, block 96.
class StageFloor : public Qv::GameFloorAbstract {
public:
    static constexpr int firstFloor = 95;
    static constexpr int secondFloor = 96;
    static constexpr int firstBlock = 94;
    static constexpr int secondBlock = 95;
    static constexpr int secondFloorBlock = 96;
    static constexpr engine::Vec2 transferPoint{9, 5};

    // Registers floors 95 and 96 with the floor registry.
    static void registerFloors();

    bool init(int number);
    using GameFloorAbstract::init;

    // The floor the hero came from (0: none).
    unsigned int cameFrom() const { return previousFloorNumber; }

    // From block 94 at the transfer point: scrolls one area to the right into block 95.
    void transfer(engine::Vec2 address) override;
};

}  // namespace stagetest
