#pragma once

#include "game/persistence/PlayerFlagDef.h"
#include "game/script/GameBlockAbstract.h"

namespace Qv {

// The scripts of floor four's antechamber: the chest that gives the items of the last fight,
// the creature woken with item 36, the door to the boss room with its code lock and the
// question that can be refused, and the stairs down. Its story flags are flags 1 to 5 of
// block 11.
class GameBlock11 : public GameBlockAbstract {
public:
    static GameBlock11* create();
    // Sets the block id; the refusals start at 0.
    bool init();

    void launch(int eventId) override;
    // Spot 42 of item 42's detail view shows the marks that give the door's code away.
    void launchItemDetailEvent(int eventId) override;
    // The music of the antechamber.
    void launchOpeningEvent() override;
    void launchOnTransfered() override {}
    // Restores the room and hands back the items of the fight, so that it can be retried
    // after a game over.
    void load() override;

    // How often the question at the door was refused in this block instance.
    int refusalCount = 0;

private:
    void readFlags();
    bool flag(unsigned int n) const;

    PlayerFlagDef flags;
};

}  // namespace Qv
