#pragma once

#include <memory>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/testing/Harness.h"
#include "game/app/GameFloorDelegate.h"
#include "game/floor/GameFloorAbstract.h"
#include "tests/game/persistence/SaveFolder.h"

// A floor of the game shown as the stage shows it, without the stage: the application's
// 320 × 480 design and atlases, the build's resources with the floor-two and floor-three
// fixtures laid over them (tests/fixtures/floorone), a save made as the title makes it, the
// grid under a 40-point header with the floor owning the touches of the band above a 90-point
// bottom, and the floor's transfers recorded as its delegate.
class FloorScene : public SaveFolder, public Qv::GameFloorDelegate {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes a floor current as a stage coming from `fromFloor` would, renders it, chooses its
    // start block and runs it as the scene.
    void showFloor(int number, unsigned int fromFloor = 0);

    Qv::GameFloorAbstract& floor() const { return *Qv::GameFloorAbstract::getInstance(); }
    Qv::GameObjectDef record(int objectId) const { return floor().getExistsGameObjectDefByObjectId(objectId); }
    // The screen point at the centre of a cell, counting the floor's scroll.
    engine::Vec2 cellCentre(engine::Vec2 address) const;
    // Sets a story flag of the save.
    void setFlag(unsigned int block, unsigned int flag) const;

    void onTransfered(int blockId) override { transfers.push_back(blockId); }

    std::unique_ptr<engine::testing::Harness> harness;
    std::vector<int> transfers;

private:
    engine::RefPtr<engine::EventListenerTouchAllAtOnce> listener;
};
