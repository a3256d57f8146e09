#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/explore/Move.h"
#include "tools/explore/Outcome.h"

namespace explore {

// How a search runs.
struct ExploreOptions {
    std::string resourceDir;
    std::string workDir;        // scratch folders of the game runs
    std::set<int> floors;       // the floors searched; empty: all (leaving them is an exit)
    int startFloor = 1;
    long seed = 1;
    size_t maxStates = 300000;
    double maxSeconds = 600;
    int workers = 1;            // moves played at once, each by a game process
    bool exactCell = false;     // the key holds the hero's cell, not only its block
    bool replayRestore = false; // every move starts from a fresh replay instead of a forked copy
    // A state this many moves below the last fresh game process is held by a fresh one, brought
    // there by replaying its moves: a copy of a copy of … costs the kernel more with every
    // generation, for the large mappings that a copy does not renew (see ForkMemory). 0: never.
    int freshEvery = 40;
    std::string holderProgram;  // the explore program that starts fresh holders; empty: this build's
    int width = 0;              // novelty pruning (see NoveltyFilter); 0 searches every state
    size_t maxHeld = 2000;      // game processes held idle at once, one a state still to expand
    double settleSeconds = 30;  // game time a script may keep the touches
    unsigned int moveSeconds = 120;  // real time one game run may take before it counts as hung
    bool progress = false;      // a progress line on stderr
    std::string workerLog;      // where the game runs' stderr goes (appended); empty: stderr
    std::vector<std::string> until;  // stop once every one of these achievements is found
};

// The first move found that submits an achievement, from the state it starts in.
struct FoundAchievement {
    int from = -1;
    std::string move;
    std::vector<std::string> replay;  // the lines from the start through the move
    int moves = 0;                    // the number of moves of the replay
};

// One state met: how it was first reached (the move list from the start; breadth first, the
// shortest) and where its moves lead.
struct ExploredState {
    int id = 0;
    int parent = -1;  // -1: the start
    int depth = 0;
    Move move;        // from the parent, with the lines that carried it to its end
    Outcome::Kind kind = Outcome::Kind::state;
    std::string key;
    std::string scene;
    int floor = 0;
    std::vector<std::string> achievements;  // submitted by the move into this state
    bool expanded = false;
    bool pruned = false;                    // not searched on: nothing new in it (novelty)
    bool usesSkipped = false;               // some item uses were not played (they changed
                                            // nothing in the same place before)
    std::vector<int> next;                  // the states its moves lead to
};

// A fault met on the way, with the state it was met from and the move.
struct ExploreFault {
    std::string text;
    int from = -1;      // the state the move started from (-1: the start itself)
    std::string move;
    std::vector<std::string> replay;  // the lines from the start through the faulty move
    int count = 1;      // how many moves met the same fault
};

struct ExploreResult {
    std::vector<ExploredState> states;
    std::vector<ExploreFault> faults;
    std::map<std::string, FoundAchievement> achievements;
    size_t moves = 0;
    size_t pruned = 0;      // states not searched on by the novelty pruning
    size_t skipped = 0;     // item uses not played: they changed nothing in the same place before
    size_t freshHolders = 0;  // states held by a fresh game process replayed there
    size_t guided = 0;        // states expanded first because a known way to the end led there
    double seconds = 0;
    bool complete = false;  // every state met was expanded within the limits

    // The replay lines from the start to a state.
    std::vector<std::string> replayTo(int state) const;
    // The states from which no ending (nor, when floors are limited, an exit) can be reached,
    // among those whose every move was played and every successor searched; each is the first
    // such state on the path it was first reached by, so its move is the one that made the game
    // unwinnable.
    std::vector<int> deadEnds() const;
};

// Search of the game's states from the first moment of the start floor, a batch of states at a
// time: breadth first, or novelty first when pruned (see Frontier), and once an ending leads into
// the next game, the ways its line shows first (see GuidedLines). Every state still to
// expand is held by an idle game process standing in it; its moves are played by copies of that
// process (StateHolder), up to `workers` at once, and their outcomes are taken in the order of
// the moves, so a search is the same whatever the timing, up to the first known way (the moves
// of its lines go first, and are taken in as they come).
class Explorer {
public:
    explicit Explorer(ExploreOptions options);
    ExploreResult run();

private:
    class Search;
    ExploreOptions options_;
};

}  // namespace explore
