#pragma once

#include "game/script/GameBlockAbstract.h"

namespace Qv {

// The scripts of the boss room, where the story ends: every item of the item bar is offered to
// the situation through a yes/no question, and what it does depends on the phase of the fight.
// The flash before the boss shows itself, the fight with its emblem sequences and gauges
// (floor four's mechanics), the fall after the boss is beaten, and every ending: the bad ends,
// the plain game over, and the credits of endings 1, 2 and 3.
class GameBlock12 : public GameBlockAbstract {
public:
    // The phases of the fight.
    static constexpr int phaseFlash = 0;
    static constexpr int phaseBoss = 1;
    static constexpr int phaseKodora = 2;
    static constexpr int phaseFalling = 3;
    // Events 3 to 8 are the emblem buttons: emblem eventId − 2 on button object eventId + 24.
    static constexpr int emblemOfEvent = -2;
    static constexpr int buttonOfEvent = 24;
    // The button object that enters an emblem.
    static constexpr int buttonOfEmblem(int emblem) { return emblem - emblemOfEvent + buttonOfEvent; }

    static GameBlock12* create();
    // Sets the block id; the fight starts in the flash.
    bool init();

    // Builds the script of an event of the boss room. Steps launched while a script runs are
    // appended to it and run when it gets there.
    void launch(int eventId) override;
    // Any item tapped in the item bar: asks whether to use it.
    void launchWithItemId(int itemId) override;
    // The hero steps in and the boss shows itself in a flash.
    void launchOnTransfered() override;
    void launchOpeningEvent() override {}
    // The boss breathes for ever.
    void load() override;

    // Append the outcome of an item in each phase.
    void useItemInFlash(int itemId);
    void useItemToBoss(int itemId);
    void useItemForKodora(int itemId);
    void useItemOnFalling(int itemId);

    int phase = phaseFlash;
    // The item the player tapped, kept until the answer.
    int pendingItemId = 0;

private:
    // The outcomes that are the same in the flash and facing the boss; false for the others.
    bool useItemInEitherPhase(int itemId);
    // The achievement of bad end `number`, then the closing of the phase.
    void badEnd(int number);
    // The end of a use that leads nowhere: the screen darkens, message 100, game over.
    void closing();
    // The hero and Kodora fall out of the tower.
    void fall();
    // The frames of the six emblem buttons that show their emblems.
    void emblemFrames();
    // Kodora's friend frees him with the rope, and the gauges of the fight appear.
    void rescue();
    // Event 12: the boss is beaten.
    void clearScene();
};

}  // namespace Qv
