#pragma once

#include "game/floor/GameFloor2.h"
#include "game/script/GameBlockFloorTwoAbstract.h"

namespace Qv {

// The entrance hall of floor two, watched by a marching guard (object 1). The hero is shut in
// the upper room behind a gate (object 2); the companion (object 12) waits beyond the wall in
// block 3, and the hole in the wall (event 8) hands the player's control over to it. The block
// also answers the item-detail view for the items of the floor. Story flags: block 2.
class GameBlock2 : public GameBlockFloorTwoAbstract, public GameFloor2::VanguardFailureDelegate {
public:
    // Times item 13 was drunk from the item-detail view in this process.
    static inline int drunkCount = 0;
    // Failures with item 22 selected, counted up to 3.
    static inline int airGunDamage = 0;
    // Failures without the winning item; chooses the advertisement.
    static inline int failureCount = 0;

    static GameBlock2* create();
    bool init();

    void launch(int eventId) override;
    void launchItemDetailEvent(int eventId) override;
    // The guard marches (until it is beaten), the hall's words, the music.
    void launchOpeningEvent() override;
    // The companion walked into the hall while the guard is up: caught, the floor restarts.
    void launchOnTransfered() override;
    void load() override;
    // The guard saw the player order a move: it catches the hero; with item 23 selected the
    // hero beats it, otherwise the floor restarts.
    void launchVanguardFailure() override;

    // Opcode 1201: the guard starts marching.
    static void pushStartVanguard(int objectId);
    // Opcode 1202: the guard stops.
    static void pushStopVanguard();
    // Opcode 1203: the player controls another person.
    static void pushSwitchCharacter(int objectId);
    // Opcode 1204: the guard's window goes away.
    static void pushHideWipe();


protected:
    // Floor two's own opcodes of this block, carried out on the floor.
    const GameEventStepTable& getStepTable() const override;

private:
    // The player's control is the companion's.
    bool companionControlled();
    // Appends the scene in which the hero finds the paper crane in item 12 (flag 16).
    void pushCraneScene();
    // Appends the drink from item 13: it gives item 7 back, on the third time with a walk.
    void pushDrink();
};

}  // namespace Qv
