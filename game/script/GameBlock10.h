#pragma once

#include <vector>

#include "game/script/GameBlockFloor3.h"

namespace Qv {

// The top area of floor three: six emblems whose frames open the way to the altar, the altar
// that takes items 2, 12, 31 and 38, and its code lock, which gives item 46. Its story flags
// are flags 1 to 7 of block 10.
class GameBlock10 : public GameBlockFloor3 {
public:
    // The six emblems, and the frame that solves each (same order); filled at creation.
    static inline std::vector<int> emblemObjectIds;
    static inline std::vector<int> collectFrames;
    // The frames a piece turns through, from the first to the last and round again.
    static constexpr int emblemFirstFrame = 1;
    static constexpr int emblemLastFrame = 6;

    // A new block 10 (autoreleased), or null.
    static GameBlock10* create();
    // Sets the block id and the emblem tables.
    bool init();

    // Builds and starts the script of an event of block 10.
    void launch(int eventId) override;
    // Restores the emblems and what their solution placed.
    void load() override;
    // Nothing happens on arrival.
    void launchOnTransfered() override {}

    // Appends a tap on an emblem: it turns to its next frame (1 to 6), and when all six then
    // show their solving frames the way to the altar opens. The caller ends the list.
    void emblemEvent(int objectId);

private:
    // The altar takes one of its four items.
    void altar();
};

}  // namespace Qv
