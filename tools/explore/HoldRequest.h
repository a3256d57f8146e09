#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/explore/Move.h"
#include "tools/explore/StateHolder.h"

namespace explore {

// What a new game process needs to become a state's holder: the game to start, the replay
// lines that bring it to the state, the move to play first (if any) and the holder's settings.
// The explorer writes it to a file and starts the explore program on it (`--hold FILE`), so that
// every new holder is a process of its own, sharing no memory with the explorer or other games.
struct HoldRequest {
    long job = 0;
    std::string resourceDir;
    int stage = 1;
    long seed = 1;
    StateHolder::Settings holder;
    std::string workerLog;  // where its stderr goes; empty: inherited
    std::vector<std::string> prefix;
    std::optional<Move> firstMove;

    // False when the file cannot be written.
    bool write(const std::string& path) const;
    // Nothing when the file cannot be read or is not a request.
    static std::optional<HoldRequest> read(const std::string& path);
    // Starts the game, brings it to the state and serves as its holder; the status to exit with
    // when the game could not be brought there.
    int run() const;
};

}  // namespace explore
