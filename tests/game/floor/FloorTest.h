#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FixtureFloor.h"
#include "RecordingBlock.h"
#include "engine/core/RefPtr.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/testing/Harness.h"
#include "game/app/GameFloorDelegate.h"
#include "game/floor/SpriteAbstract.h"

namespace Qv::testing {

// A running scene on a 320 × 480 design (one point a pixel) showing fixture floor 91 (or
// another fixture floor), its grid 40 points below the top, the floor owning the touches of
// the band between y 40 and 440, blocks that record the floor's requests, and the floor's
// transfers recorded as its delegate.
class FloorTest : public ::testing::Test, public GameFloorDelegate {
protected:
    static constexpr int hero = 0;
    static constexpr int chest = 1;
    static constexpr int follower = 2;
    static constexpr int rug = 3;
    static constexpr int neverDrawn = 4;

    void SetUp() override;
    void TearDown() override;

    // Makes a fixture floor current and shows it; floor 91 is shown by SetUp.
    void enterFloor(int number);

    GameFloorAbstract& floor() const { return *GameFloorAbstract::getInstance(); }
    FixtureFloor& fixtureFloor() const { return static_cast<FixtureFloor&>(floor()); }
    SpriteAbstract* sprite(int objectId) const { return floor().getObjectSprite(objectId); }
    // The record of a placed object (its id −1 when not placed).
    GameObjectDef record(int objectId) const { return floor().getExistsGameObjectDefByObjectId(objectId); }
    // The name of the frame a sprite shows, "" when it is none of the fixture atlas.
    std::string shownFrame(const SpriteAbstract* sprite) const;
    // The screen point at the centre of a cell, counting the floor's scroll.
    engine::Point cellCentre(engine::Vec2 address) const;
    // Runs one frame.
    void step() { harness->step(); }

    void onTransfered(int blockId) override;

    std::unique_ptr<engine::testing::Harness> harness;
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> listener;
    // The blocks announced through onTransfered, and whether a scroll ran at that moment.
    std::vector<int> transferedBlocks;
    std::vector<bool> scrollRunningAtTransfer;
    // Run inside onTransfered, as the stage's next script steps would.
    std::function<void()> whenTransfered;
    std::vector<std::string> warnings;

private:
    int logSink = 0;
};

}  // namespace Qv::testing
