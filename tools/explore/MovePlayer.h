#pragma once

#include <set>
#include <string>

#include "tools/explore/Move.h"
#include "tools/explore/Outcome.h"

namespace engine::testing {
class Harness;
}

namespace host {
class ReplayRunner;
}

namespace explore {

class MoveLog;

// Plays a move on the running game and carries it to its end: waits as `settle` does, reads
// open messages and still pictures, and stops when the floor or a module waits for the player,
// the game leaves the stage, or the hero leaves the searched floors. Every line it runs is
// recorded, so the outcome's lines replay the move exactly.
class MovePlayer {
public:
    // `floors`: the floors searched (empty: all); `settleSeconds`: the game time a script may keep
    // the touches before that is a fault.
    MovePlayer(host::ReplayRunner& runner, engine::testing::Harness& harness, std::set<int> floors,
               double settleSeconds);

    Outcome play(const Move& move, bool exactCell);

private:
    // Runs replay lines; false (the outcome unavailable) when one cannot be carried out.
    bool runLines(const std::vector<std::string>& lines, Outcome& outcome);
    // Steps, reads messages and pictures until the floor or a module waits for the player.
    void carry(Outcome& outcome, MoveLog& log);
    // Watches the scenes off the stage (an ending's credits and epilogue, a new game's
    // prologues), picking up what the player is asked to, until the game waits for the player.
    // True when that is on the stage again; else the outcome is an ending resting on the game
    // over, the review or the title, and its scene names the scenes passed ("Credit 1 >
    // AfterCredit > Review"), or a fault.
    bool watchOffStage(Outcome& outcome);
    void deselect(Outcome& outcome, MoveLog& log);
    // Steps until the game waits for the player; false when the time runs out or the hero left
    // the searched floors (then `outcome` says so).
    bool settle(Outcome& outcome);
    bool floorSearched(int floor) const;

    host::ReplayRunner& runner_;
    engine::testing::Harness& harness_;
    std::set<int> floors_;
    double settleSeconds_;
};

}  // namespace explore
