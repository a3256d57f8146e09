/*
 * Builds one resource folder for the whole program and, for each test, a new save, harness and
 * floor geometry on top of it. A global test environment makes the folder, so its path is known
 * before the first fixture reads it. showFloor then runs a single floor on the harness and holds
 * its touch listener until TearDown.
 */
#include "FloorScene.h"

#include <unistd.h>

#include <filesystem>

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "game/app/GameApplication.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"
#include "game/script/GameBlockHandler.h"
#include "tests/support/FloorAlone.h"
#include "tests/support/GameReset.h"

namespace fs = std::filesystem;

namespace {

// The build's resource folder with the fixtures of this folder laid over it, for the whole
// program.
class FloorResources : public ::testing::Environment {
public:
    void SetUp() override {
        // The process id keeps test programs that run side by side out of each other's folder.
        root = fs::temp_directory_path() / ("floorone-resources-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        for (const fs::directory_entry& entry : fs::directory_iterator(KELVARO_RESOURCE_DIR))
            fs::create_symlink(entry.path(), root / entry.path().filename());
        // The fixtures come second: a link cannot be made over an existing name, so the earlier
        // link is removed first. For a new name remove does nothing.
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(KELVARO_FIXTURE_DIR) / "floorone")) {
            fs::remove(root / entry.path().filename());
            fs::create_symlink(entry.path(), root / entry.path().filename());
        }
    }
    void TearDown() override { fs::remove_all(root); }

    static inline fs::path root;
};

const auto* const resources = ::testing::AddGlobalTestEnvironment(new FloorResources);

}  // namespace

void FloorScene::SetUp() {
    SaveFolder::SetUp();
    testsupport::resetGame();
    useResources(FloorResources::root.string());
    ASSERT_TRUE(Qv::Sqlite::getInstance()->initDbIfNeeded());
    Qv::ModelPlayer::createDefaultPlayer();
    // The flags are stored under the player's id, so the player has to exist first.
    Qv::ModelPlayerFlag::createDefaultFlags(static_cast<unsigned int>(Qv::ModelPlayer::find().id), 16);
    harness = std::make_unique<engine::testing::Harness>(640, 960);
    Qv::GameApplication application;
    application.setResolution();
    application.preloadPlist();
    Qv::GameFloorAbstract::defaultPosition = {0, 40};
    // The area runs from 90 to 90 + 350 = 440, which is 480 less the 40-point header.
    Qv::GameFloorAbstract::respondableArea = {0, 90, 320, 350};
}

void FloorScene::TearDown() {
    testsupport::resetGame();
    listener = nullptr;
    harness.reset();
    SaveFolder::TearDown();
}

void FloorScene::showFloor(int number, unsigned int fromFloor) {
    listener = testsupport::showFloorAlone(number, fromFloor, this);
    // A failed assertion here leaves only this helper, not the test that called it.
    ASSERT_NE(listener.get(), nullptr);
    harness->step();
}

engine::Vec2 FloorScene::cellCentre(engine::Vec2 address) const {
    // Half of a 32-point cell each way leads from its corner to its centre.
    return floor().convertToWorldSpace(floor().addressToRealPoint(address) + engine::Vec2(16, 16));
}

void FloorScene::setFlag(unsigned int block, unsigned int flag) const {
    Qv::ModelPlayerFlag::enFlag(static_cast<unsigned int>(Qv::ModelPlayer::find().id), block, flag);
}
