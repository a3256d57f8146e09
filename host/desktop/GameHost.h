#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/desktop/HostOptions.h"

namespace engine {
class Application;
namespace testing {
class Harness;
}
}  // namespace engine

namespace host {

class DeviceIdentity;
class ReplayRunner;
class StateDump;

// What the game contributes to the host: its application object and the pieces that only the
// game knows (its stand-ins for the phone's side, its replay commands, the playtest start).
struct GameHooks {
    std::function<std::unique_ptr<engine::Application>()> createApplication;
    // Registers the stand-ins for the phone's plugins and device facts; `showExitDialog` is
    // the host's answer to the back key's exit request.
    std::function<void(const HostOptions&, const DeviceIdentity&, std::function<void()> showExitDialog)>
        registerPlatform;
    // Registers the game's replay commands and dump fields.
    std::function<void(ReplayRunner&, engine::testing::Harness&, StateDump&)> registerReplay;
    // Starts play on the stage of a floor, skipping the opening scenes (--stage N).
    std::function<void(int floor)> startOnStage;
};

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
