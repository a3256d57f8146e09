#pragma once

#include <vector>

#include "game/persistence/PlayerFlagDef.h"
#include "game/script/GameBlockAbstract.h"

namespace Qv {

// The scripts of floor one, the first room of the tower: the opening in which the hero wakes
// up, the objects that give the first items, two questions, the counter of the gate's bell, the
// box puzzle, the code lock of the gate, the hint stone and the clear scene that leads up to
// floor two. Its story flags are flags 1 to 11 of block 1.
class GameBlock1 : public GameBlockAbstract {
public:
    // A new block 1 (autoreleased), or null.
    static GameBlock1* create();
    // Sets the block id; the counter starts at 0.
    bool init();

    // Builds and starts the script of an event of floor one.
    void launch(int eventId) override;
    // Floor one has a single block, so nothing happens on arrival.
    void launchOnTransfered() override {}
    // The hero wakes up on the first visit; later visits only start the music.
    void launchOpeningEvent() override;
    // Restores the room from the story flags: who stands where, open doors, used objects.
    void load() override;

    // Appends the clear scene: the companions leave up the stairs and the stage of floor two
    // follows.
    void clearEvent();
    // Appends the hint stone's words: an advertisement, a random preface and one hint chosen at
    // random among those that fit the flags.
    void launchHint();
    // The message numbers of the hints that fit the story flags now (a hint may stand twice);
    // 302 alone when none does.
    std::vector<int> hintCandidates();

    // How many times the gate's bell has been rung in this block instance.
    int tapCount = 0;

private:
    // Appends the bell's steps: a message, or on the eleventh ring the scene in which the
    // fairy breaks the closet door open.
    void ringBell();
    // Reads the story flags of block 1 for the script being built.
    void readFlags();
    // Whether flag n of block 1 was set when the flags were last read.
    bool flag(unsigned int n) const;

    PlayerFlagDef flags;
};

}  // namespace Qv
