#pragma once

#include "game/floor/GameFloorAbstract.h"

namespace frontdoor {

// An empty floor with no blocks registered under the numbers 1 to 4, so that the scene flow
// can be followed to the stage of any floor without the floors' own content and scripts.
class FrontdoorFloor : public Qv::GameFloorAbstract {
public:
    // Registers the floor class under 1 to 4 (replacing the game's own floors in this program).
    static void registerFloors();

    bool init(int number);
    using GameFloorAbstract::init;
};

}  // namespace frontdoor
