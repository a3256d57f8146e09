#pragma once

#include <functional>
#include <memory>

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

    // The hooks of this game, as the program, the walkthroughs, the monkey runs and the
    // benchmarks install them.
    static GameHooks ofTheGame();
};

}  // namespace host
