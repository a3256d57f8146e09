#pragma once

#include <vector>

#include "game/script/GameBlockFloorTwoAbstract.h"

namespace Qv {

class GameFloor2;

// The room beyond the hall's wall on floor two, where the companion (object 12) finds what the
// hero needs: the vase, the nest, the locked chest, the fairy who gives hints (object 21) and
// the two door halves (objects 23 and 24) of the way down to block 4, and the secret passage
// (object 36) to block 5. Story flags: block 3.
class GameBlock3 : public GameBlockFloorTwoAbstract {
public:
    // Hints given by the fairy in this process.
    static inline int hintUsed = 0;

    static GameBlock3* create();
    bool init();

    void launch(int eventId) override;
    void launchItemDetailEvent(int eventId) override;
    void launchOnTransfered() override {}
    void load() override;

    // Opcode 1301: the player controls another person.
    static void pushSwitchCharacter(int objectId);

    // Appends the fairy's words: an advertisement, a random preface, one hint that fits the
    // story flags and her farewell.
    static void launchHint();
    // The message numbers of the hints that fit the story flags now; 302 alone when none does.
    static std::vector<int> hintCandidates();

protected:
    // Floor two's own opcodes of this block, carried out on the floor.
    const GameEventStepTable& getStepTable() const override;

private:
    // The person the player controls (0 the hero, 12 the companion).
    int hero();
};

}  // namespace Qv
