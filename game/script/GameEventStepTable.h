#pragma once

#include <initializer_list>
#include <map>
#include <utility>

#include "game/script/GameEventSequence.h"

namespace Qv {

class GameBlockAbstract;

// Who carries out a step: one of the four receivers a block is given, the flag store, or the
// block itself (the opcodes a block adds for its own floor).
enum class GameEventReceiver { stage, floor, itemBar, soundPlayer, flagStore, block };

// Whether the list stops at a step until a call-back resumes it.
enum class GameEventWait {
    next,            // the executor goes on to the next step at once
    waits,           // the receiver calls launchNextEventOrFinish when it is done
    whenModuleWaits  // waits for the message window, the still image and the advertisement panel
};

// Everything the executor knows about one opcode: its receiver, whether it waits, and the call
// that hands the step's operands to the receiver. The executor checks that the block has the
// receiver before `deliver` runs.
struct GameEventStep {
    GameEventReceiver receiver;
    GameEventWait wait;
    void (*deliver)(GameBlockAbstract& block, const GameEventSequence& step);

    // Whether the executor stops at this step.
    bool waitsAt(const GameEventSequence& step) const;
};

// The opcodes an executor understands. Every block runs the base table; a block with opcodes of
// its own returns the base table extended with them from GameBlockAbstract::getStepTable().
class GameEventStepTable {
public:
    using Entries = std::initializer_list<std::pair<const int, GameEventStep>>;

    explicit GameEventStepTable(Entries entries);
    // The opcodes every block understands (1–21, 101–102, 201–218, 302–307).
    static const GameEventStepTable& base();
    // This table with more opcodes; an opcode already in it is replaced.
    GameEventStepTable extendedWith(Entries entries) const;
    // The description of an opcode, or null when the table does not know it.
    const GameEventStep* find(int opcode) const;

private:
    std::map<int, GameEventStep> steps;
};

}  // namespace Qv
