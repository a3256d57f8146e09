#pragma once

#include "game/floor/GameFloorAbstract.h"

namespace Qv {

// Floor one, the first room of the tower: a 10 × 12 grid in one area, block 1, no transfer
// points, object 16 following the hero from the start. It adds the damage number that flies
// up from the door (effect 26).
class GameFloor1 : public GameFloorAbstract {
public:
    // Effect number of runThundergon.
    static constexpr int effectThundergon = 26;
    // Object whose cell the damage number rises from.
    static constexpr int thundergonObjectId = 10;
    // The damage shown is thundergonBase plus a random number below thundergonSpread.
    static constexpr int thundergonBase = 8800;
    static constexpr int thundergonSpread = 1000;

    // A new floor one (autoreleased), or null.
    static GameFloor1* create();
    // Sets the floor's numbers, then runs the base initialisation.
    bool init() override;

    // The player always starts in block 1.
    void setDefaultBlock() override;
    // Effect 26 shows the damage number; every other number is the base's.
    void runSpecificEffect(int effect, int argument) override;
    // A number from 8800 to 9799 hops twice above object 10 and vanishes after 0.8 s.
    void runThundergon();
};

}  // namespace Qv
