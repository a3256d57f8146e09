#pragma once

#include <string>

#include "engine/core/Log.h"
#include "game/floor/GameFloor2.h"
#include "game/script/GameBlockAbstract.h"
#include "game/script/GameEventStepTable.h"

namespace Qv {

// A block of floor two whose scripts use floor two's own operations (the guard, the wipe, the
// switch of the controlled person), which it adds to the executor's table.
class GameBlockFloorTwoAbstract : public GameBlockAbstract {
public:
    // Only starts the executor when loading left steps behind.
    void launchOpeningEvent() override { executeSequenceIfAny(); }

protected:
    // The table row of an opcode of the block's own that `run` carries out on floor two; off
    // floor two the step is logged and skipped.
    template <void (*run)(GameFloor2& floor, const GameEventSequence& step)>
    static GameEventStep onFloorTwo() {
        return {GameEventReceiver::block, GameEventWait::next,
                [](GameBlockAbstract& block, const GameEventSequence& step) {
                    if (auto* floor = dynamic_cast<GameFloor2*>(block.floorDelegate))
                        run(*floor, step);
                    else
                        engine::logWarning("no-receiver", "block " + std::to_string(block.blockId) + ": opcode " +
                                                              std::to_string(step.type) + " needs floor two; skipped");
                }};
    }
};

}  // namespace Qv
