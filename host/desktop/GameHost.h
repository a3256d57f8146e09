#pragma once

#include <memory>

#include "host/desktop/GameHooks.h"
#include "host/desktop/HostOptions.h"

namespace host {

// The desktop program: sets up files, logs, the window or the headless target, sound and the
// game, then runs a replay script or the interactive loop. Gives the process exit status:
// 0 done, 1 could not start, 2 a bad replay line.
class GameHost {
public:
    GameHost(HostOptions options, GameHooks hooks);
    ~GameHost();

    int run();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host
