#pragma once

class Stage;

namespace engine::testing {
class Harness;
}

namespace host {

class ReplayRunner;
class StateDump;

// Registers the game's replay commands (tapobj, tapevent, tapitem, tapspot, settle, read) and
// the game's fields of `dump` (floor, block, responder, hero, party, objects, player, flags,
// selectedItem, script, modules, message, bgm). Taps go through the harness's touch path.
void registerGameReplayCommands(ReplayRunner& runner, engine::testing::Harness& harness, StateDump& dump);

// The stage when it is the running scene, or null.
Stage* runningStage();

// Whether the game waits for the player (what `settle` waits for): on the stage, the floor owns
// the touches with no step pending and nobody walking, or a module owns them; elsewhere, no
// scene transition runs.
bool waitsForPlayer();

// Starts play on the stage of a floor (--stage N): the save is created as the title creates it
// on a first start, then the stage replaces the running scene.
void startOnStage(int floor);

}  // namespace host
