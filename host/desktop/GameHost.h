#pragma once

#include <functional>
#include <memory>

#include "host/desktop/GameHooks.h"
#include "host/desktop/HostOptions.h"

namespace engine {
class AudioEngine;
}

namespace host {

// The desktop program: sets up files, logs, the window or the headless target, sound and the
// game, then runs a replay script or the interactive loop. Gives the process exit status:
// 0 done, 1 could not start, 2 a bad replay line.
class GameHost {
public:
    // Opens the machine's sound device; nothing when it cannot.
    using OpenAudio = std::function<std::unique_ptr<engine::AudioEngine>()>;

    // A window plays its sound through what `openAudio` opens; headless runs, and a window
    // without a sound device, record it instead.
    GameHost(HostOptions options, GameHooks hooks, OpenAudio openAudio = {});
    ~GameHost();

    int run();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host
