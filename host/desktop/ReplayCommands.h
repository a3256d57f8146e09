#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "host/desktop/ReplayScript.h"

namespace engine {
class FramePixels;
namespace testing {
class Harness;
}
}  // namespace engine

namespace host {

// The state written by `dump`: the engine's own fields (time, scene) and those that the game
// registers (floor, block, objects, ...).
class StateDump {
public:
    using Provider = std::function<void(engine::ValueMap&)>;

    // Adds a provider; providers run in the order added and may overwrite earlier fields.
    void addProvider(Provider provider) { providers_.push_back(std::move(provider)); }
    // The current state as a dictionary.
    engine::ValueMap collect() const;

private:
    std::vector<Provider> providers_;
};

// The class name of the running scene's first layer (during a transition, the incoming
// scene's), or "" when there is none.
std::string runningSceneName();

// Registers the commands every replay has: wait, tap, drag, key back, tapnode, shot, dump and
// quit. `readFrame` gives the frame as a player would see it (for `shot`).
void registerBasicCommands(ReplayRunner& runner, engine::testing::Harness& harness,
                           const StateDump& dump, std::function<engine::FramePixels()> readFrame);

}  // namespace host
