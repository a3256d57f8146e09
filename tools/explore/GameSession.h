#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::testing {
class Harness;
}

namespace host {
class ReplayRunner;
}

namespace explore {

// One run of the whole desktop host in this process, headless, as a walkthrough runs it: a
// fresh data folder, the stage of `stage` (--stage), the random numbers seeded, the replay
// lines, then `atEnd` with the runner and the harness while the game still runs.
struct GameSession {
    std::string resourceDir;
    std::string dataDir;
    int stage = 1;
    long seed = 1;

    using AtEnd = std::function<void(host::ReplayRunner&, engine::testing::Harness&)>;

    // "" when every line ran, else the failure (the line and why, or why the game did not start).
    std::string run(const std::vector<std::string>& lines, const AtEnd& atEnd) const;
};

}  // namespace explore
