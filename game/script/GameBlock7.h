#pragma once

#include <vector>

#include "game/script/GameBlockFloor3.h"

namespace Qv {

// The centre area of floor three: four statues whose frames clear the floor once two of them
// are set in place and all four face the right way, a code lock, the giver of item 47 while
// the curse lasts, and the stairs to floor four. Its story flags are flags 1 to 5 of block 7.
class GameBlock7 : public GameBlockFloor3 {
public:
    // The four statues, and the frame that solves each (same order); filled at creation.
    static inline std::vector<int> statueObjectIds;
    static inline std::vector<int> statueCollectFrames;
    // The frames a piece turns through, from the first to the last and round again.
    static constexpr int statueFirstFrame = 2;
    static constexpr int statueLastFrame = 6;

    // A new block 7 (autoreleased), or null.
    static GameBlock7* create();
    // Sets the block id and the statue tables.
    bool init();

    // Builds and starts the script of an event of block 7.
    void launch(int eventId) override;
    // Restores the statues from the story flags.
    void load() override;
    // Nothing happens on arrival.
    void launchOnTransfered() override {}

    // Appends a tap on a statue: it turns to its next frame (2 to 6), and when all four then
    // face the right way the floor is cleared.
    void statueEvent(int objectId);

private:
    // A statue tapped: its words once solved, its turn once both moving statues stand, else
    // its picture.
    void statue(int objectId);
    // A moving statue set in place with item 35 or 39 (`flagOwn` its flag, `flagOther` the
    // other one's, `objectId` the statue).
    void setStatue(int objectId, unsigned int flagOwn, unsigned int flagOther);
    // The two moving statues step beside the others and all four show their first faces.
    void statuesFinale();
    // The moving statues beside the others and the four first faces (the sound of their
    // steps when `withSound`).
    void placeStatues(bool withSound);
};

}  // namespace Qv
