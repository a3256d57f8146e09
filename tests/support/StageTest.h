#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "game/scenes/Stage.h"
#include "tests/game/persistence/SaveFolder.h"

namespace Qv {
class GameFloorAbstract;
}

namespace stagetest {

// A stage running on a fixture floor, built as the game builds it: the application's design
// resolution and atlases, a save with the default records, the fixture floors and blocks
// registered, the recording audio engine, and real touches through the harness.
class StageTest : public SaveFolder {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the director on a device frame (640 × 1136: the tall design) and runs the stage of
    // a fixture floor as the first scene; its entering has finished when this returns.
    void startStage(int frameHeight = 960, unsigned int floor = 95);

    Stage& stage() const;
    Qv::GameFloorAbstract& floor() const;
    // The screen point at the centre of a cell of the floor.
    engine::Vec2 cellCentre(engine::Vec2 address) const;
    // The cell the hero stands on.
    engine::Vec2 heroAddress() const;
    // Gives the player items in the save (before the stage starts, for the bar to show them).
    static void giveItems(std::initializer_list<int> items);
    // The screen point at the centre of an item of the item bar.
    engine::Vec2 itemCentre(int item) const;
    // The screen point at the centre of a child of the top bar.
    engine::Vec2 headerButton(int tag) const;
    // Runs frames until the floor owns the touches with no script step pending (at most 5 s).
    void settle();
    // Taps the message window until it is closed (at most 10 taps).
    void readMessage();
    // Logged warnings that contain every piece.
    std::vector<std::string> warningsWith(const std::vector<std::string>& pieces) const;

    std::unique_ptr<engine::testing::Harness> harness;
};

}  // namespace stagetest
