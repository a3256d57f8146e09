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
    size_t maxStates = 100000;
    double maxSeconds = 600;
    int workers = 1;
    bool exactCell = false;     // the key holds the hero's cell, not only its block
    bool replayRestore = false; // every move starts from a fresh replay instead of a forked copy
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

// One state met: how it was first reached (the shortest move list from the start) and where
// its moves lead.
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
    double seconds = 0;
    bool complete = false;  // every state met was expanded within the limits

    // The replay lines from the start to a state.
    std::vector<std::string> replayTo(int state) const;
    // The states from which no ending (nor, when floors are limited, an exit) can be reached,
    // among those whose every successor was searched; each is the first such state on its
    // shortest path, so its move is the one that made the game unwinnable.
    std::vector<int> deadEnds() const;
};

// Breadth-first search of the game's states from the first moment of the start floor, layer by
// layer, the moves of each layer played by worker processes.
class Explorer {
public:
    explicit Explorer(ExploreOptions options);
    ExploreResult run();

private:
    struct Task;
    struct Worker;
    struct RunContext;

    // In a worker process: restores the task's state and plays its moves; writes what it finds.
    void runTask(const Task& task, int outputFd) const;
    void expandHere(const Task& task, int outputFd, RunContext& context) const;

    ExploreOptions options_;
};

}  // namespace explore
