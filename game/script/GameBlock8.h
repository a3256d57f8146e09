#pragma once

#include "game/script/GameBlockFloor3.h"

namespace Qv {

// The left area of floor three: four doors opened with item 26, the lever that takes the
// barriers 52–55 away and puts them back, the monster that ends the game, a code lock and
// several pictures. Its story flags are flags 1 to 12 of block 8.
class GameBlock8 : public GameBlockFloor3 {
public:
    // A new block 8 (autoreleased), or null.
    static GameBlock8* create();
    // Sets the block id.
    bool init();

    // Builds and starts the script of an event of block 8.
    void launch(int eventId) override;
    // The spot of item 42's detail view shows the hidden object 28 (once item 6 was used);
    // other codes as the base.
    void launchItemDetailEvent(int eventId) override;
    // Restores the lever, the barriers, the doors and the used objects.
    void load() override;
    // Object 28 is seen only through item 42: it is gone again whenever the hero comes in.
    void launchOnTransfered() override;

private:
    // Opens door `objectId` with item 26 and sets `flagOpened`.
    void openDoor(int objectId, int flagOpened);
    // Tapping a closed door without item 26.
    void lockedDoor();
    // The door of event 25, behind which item 36 waits.
    void doorWithItem();
    // Hands item 36 over.
    void takeItem36();
    // The lever pulled: the barriers go or come back.
    void pullLever();
    // The monster wakes up and the game is over.
    void monster();
    // The barriers in place or gone, as the lever says.
    void barriers(bool removed);
};

}  // namespace Qv
