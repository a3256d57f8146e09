#pragma once

#include <string>
#include <vector>

#include "tools/explore/Move.h"

namespace explore {

// Reads the running game: the key of its state and the moves the player has in it. Everything
// comes from what the game exposes (the save, the floor's placed objects and transfer cells,
// the item bar, the open module and its definition), so later floors and modules are covered
// without a list of their cases.
class GameProbe {
public:
    // Gold matters to the scripts only through these thresholds: the key holds how many of them
    // the gold reaches.
    static const std::vector<int>& goldThresholds();

    // The state key: the scene; on the stage the floor, block, hero (its cell when `exactCell`,
    // else only its block), the open module and its definition, the selected item, the placed
    // objects other than the party; the save (gold class, items, system flags, every block's
    // flag word) and the scripts' counters.
    static std::string stateKey(bool exactCell);
    // The moves of the current state: the player's on the stage; where an ending rests on the
    // review or the title, a new game; else none.
    static std::vector<Move> moves();
    // The floor number of the running stage, or 0 off the stage.
    static int floorNumber();
    // Whether a module owns the touches but is not on screen; its responder id then, else 0.
    static unsigned int hiddenResponder();
};

}  // namespace explore
