#pragma once

#include <optional>
#include <set>
#include <string>

#include "tools/explore/ForkMemory.h"
#include "tools/explore/LineChannel.h"
#include "tools/explore/Move.h"

namespace engine::testing {
class Harness;
}

namespace host {
class ReplayRunner;
}

namespace explore {

// The game process's side of the search. A game process stands for one state: it plays the
// move that leads there (when it has one) and reports the outcome; when the explorer keeps the
// state, the process holds it, idle, and on request lists its moves or plays one of them in a
// copy of itself (a fork with a copy of the save), which then stands for the state that move
// leads to. A holder tells how each of its copies ended; the explorer is the subreaper of the
// copies whose holder has gone.
//
// Lines from the explorer: "keep ID" or "drop" after a reported outcome; "list"; "play INDEX
// JOB"; "quit". Lines to it: "H PID JOB" first; "R OUTCOME", or "Y" once it stands in the state
// when it has no move to play first; for "list" the state key
// ("K KEY"), one "M LABEL LINES" a move, "E"; for "play" the copy's process ("P JOB PID"); a
// copy that ended ("X PID STATUS"); "F FAILURE" when the game could not be brought to the state.
class StateHolder {
public:
    struct Settings {
        std::string socketPath;
        std::string workDir;  // the copies' data folders go here, one a job
        std::set<int> floors;
        double settleSeconds = 30;
        unsigned int moveSeconds = 120;
        bool exactCell = false;
    };

    // The data folder of a job's game process.
    static std::string dataDirOf(const std::string& workDir, long job);

    StateHolder(Settings settings, LineChannel channel, std::string dataDir);

    // Runs until the explorer drops the state or says quit; then removes the data folder and
    // ends the process (a copy never returns from here).
    [[noreturn]] void serve(host::ReplayRunner& runner, engine::testing::Harness& harness,
                            std::optional<Move> firstMove);

    // Sends the first line; false when the explorer cannot be reached.
    static bool hello(LineChannel& channel, long job);
    // A move on an "M" line (without the "M" field) and back.
    static std::string moveText(const Move& move);
    static Move parseMove(const std::string& text);

private:
    [[noreturn]] void leave();
    // Forks the copy that plays a move as `job`; true in the copy, which then stands for it.
    bool playInCopy(long job);
    // Waits for the explorer's next line, telling meanwhile of the copies that ended; false
    // when the explorer is gone.
    bool nextCommand(std::string& command);
    void reportEndedCopies();
    // Tells of the mappings that could not move.
    static void reportStayedMappings(const ForkMemory::Report& report);

    Settings settings_;
    LineChannel channel_;
    std::string dataDir_;
    bool isCopy_ = false;  // forked from another holder, not started afresh
};

}  // namespace explore
