#pragma once

#include <vector>

#include "game/floor/GameFloorAbstract.h"
#include "game/floor/TransferRule.h"

namespace Qv {

// Floor three: a 28 × 31 grid in five areas (blocks 6 to 10) around a centre area joined to
// the others by transfer points. The hero arrives in the bottom area from floor two, or in the
// centre when coming down from floor four.
class GameFloor3 : public GameFloorAbstract {
public:
    // A new floor three (autoreleased), or null.
    static GameFloor3* create();
    // Sets the floor's numbers, then runs the base initialisation.
    bool init() override;

    // From floor four: block 7, the view on the centre area and the hero at (13, 17);
    // otherwise block 6 with the view on the bottom area.
    void setDefaultBlock() override;
    // Scrolls between the five areas as the transfer table says; other addresses do nothing.
    void transfer(engine::Vec2 address) override;
    // Statues flash on the free cells of the hall of the bottom area, columns 10–17, rows 22–28.
    void runFillWithStatue() override;

private:
    static const std::vector<TransferRule> transferTable;
};

}  // namespace Qv
