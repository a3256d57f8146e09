#pragma once

#include <vector>

#include "game/floor/GameFloorAbstract.h"

namespace Qv::testing {

// A floor of the test fixtures (floor files under tests/fixtures/floor). Floor 91 has 20 × 30
// cells (rows 0 to 11 on screen), blocks 91 and 92 and one transfer point (9, 5) that scrolls between them; floor 92
// (malformed files) has 6 × 4 cells and block 91.
class FixtureFloor : public GameFloorAbstract {
public:
    static constexpr int floorNumber91 = 91;
    static constexpr int floorNumber92 = 92;
    static constexpr int firstBlock = 91;
    static constexpr int secondBlock = 92;
    static constexpr engine::Vec2 transferPoint{9, 5};

    // Registers floors 91 and 92 with the floor registry.
    static void registerFloors();

    bool init(int number);
    using GameFloorAbstract::init;

    // Block 91 scrolls right to block 92 and block 92 back; other blocks do nothing.
    void transfer(engine::Vec2 address) override;

    // Floor 91 has a statue hall where floor three has its own, with a door at (12, 24).
    void runFillWithStatue() override { fillWithStatues({10, 22}, {17, 28}); }

    // Lets the player control another person, as floor two's scripts do.
    void switchHero(int objectId) { currentHeroObjectId = objectId; }

    using GameFloorAbstract::touchedAddress;
};

}  // namespace Qv::testing
