#pragma once

#include "game/script/GameBlockAbstract.h"

namespace Qv {

class GameFloor2;

// A block of floor two whose scripts use floor two's own operations (the guard, the wipe, the
// switch of the controlled person): its executor runs the base opcodes and hands any other step
// to the block's own handler.
class GameBlockFloorTwoAbstract : public GameBlockAbstract {
public:
    // Runs the base opcodes, then the block's own on floor two.
    bool executeSequence() override;
    // Only starts the executor when loading left steps behind.
    void launchOpeningEvent() override { executeSequenceIfAny(); }

protected:
    // Carries out a step of the block's own opcodes; false for any other opcode.
    virtual bool runFloorTwoStep(GameFloor2& floor, const GameEventSequence& step) = 0;
};

}  // namespace Qv
