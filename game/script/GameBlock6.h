#pragma once

#include "game/script/GameBlockFloor3.h"

namespace Qv {

// The bottom area of floor three: the stairs back to floor two, the cursed statue, the two
// code locks, and the pictures on the walls. Its story flags are flags 1 to 9 of block 6.
class GameBlock6 : public GameBlockFloor3 {
public:
    // The statue's curse: while it is set and flag 9 is not, the stairs of blocks 6 and 7 do
    // nothing. It is not saved; a restart finds it cleared.
    static inline bool cursed = false;

    // A new block 6 (autoreleased), or null.
    static GameBlock6* create();
    // Sets the block id.
    bool init();

    // Builds and starts the script of an event of block 6.
    void launch(int eventId) override;
    // The spot of item 42's detail view puts the hero's sunglasses on; other codes as the base.
    void launchItemDetailEvent(int eventId) override;
    // The first visit sets flag 1; the floor's music starts.
    void launchOpeningEvent() override;
    // Takes away item 47 (the curse is forgotten) and removes the objects already used.
    void load() override;
    // Nothing happens on arrival.
    void launchOnTransfered() override {}

    // Whether the stairs of floor three work: the curse is lifted or was never cast.
    static bool stairsOpen();

private:
    // The statue's face in its picture.
    void statueFace();
};

}  // namespace Qv
