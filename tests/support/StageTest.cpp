/*
 * Runs a real stage against fixture data for each test. A program-wide environment first links the
 * resource folder together; SetUp then prepares the save, the audio engine and the registries, and
 * startStage creates the harness and the scene. The remaining helpers need that running stage,
 * except giveItems, which only writes to the save, and warningsWith, which only reads logged
 * lines.
 */
#include "tests/support/StageTest.h"

#include <unistd.h>

#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/director/Director.h"
#include "game/app/GameApplication.h"
#include "game/app/ResponderId.h"
#include "game/floor/GameFloorAbstract.h"
#include "game/floor/SpriteAbstract.h"
#include "game/hud/StageHeader.h"
#include "game/hud/StageItemList.h"
#include "game/modules/GameEventModuleMessage.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"
#include "game/script/GameBlockAbstract.h"
#include "game/script/GameBlockHandler.h"
#include "tests/support/StageBlock.h"
#include "tests/support/StageFloor.h"
#include "tests/support/GameReset.h"

namespace fs = std::filesystem;

namespace stagetest {

namespace {

// The build's resource folder with the stage fixtures laid over it, for the whole program.
class StageResources : public ::testing::Environment {
public:
    void SetUp() override {
        root = fs::temp_directory_path() / ("stage-resources-" + std::to_string(getpid()));
        fs::create_directories(root);
        // Only top-level entries are linked, so a fixture folder replaces the build's folder of
        // the same name as a whole; the two are not merged.
        for (const fs::directory_entry& entry : fs::directory_iterator(KELVARO_RESOURCE_DIR))
            fs::create_symlink(entry.path(), root / entry.path().filename());
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(KELVARO_FIXTURE_DIR) / "stage")) {
            // create_symlink fails when the name exists, so the build's link goes first. Only the
            // link is deleted, and a name the build lacks is no error.
            fs::remove(root / entry.path().filename());
            fs::create_symlink(entry.path(), root / entry.path().filename());
        }
    }
    // remove_all deletes the links without following them, so the build's resources and the
    // fixtures stay.
    void TearDown() override { fs::remove_all(root); }

    // Static, so that StageTest::SetUp can read the path without holding the environment object.
    static inline fs::path root;
};

// Initialised before main() runs the tests, which is early enough to register the environment.
// GoogleTest takes ownership and deletes it.
const auto* const resources = ::testing::AddGlobalTestEnvironment(new StageResources);

}  // namespace

void StageTest::SetUp() {
    SaveFolder::SetUp();
    useResources(StageResources::root.string());
    // The player and flag records below need the database; a failure here ends SetUp at once.
    ASSERT_TRUE(Qv::Sqlite::getInstance()->initDbIfNeeded());
    Qv::ModelPlayer::createDefaultPlayer();
    Qv::ModelPlayerFlag::createDefaultFlags(Qv::ModelPlayer::find().id, 16);
    engine::AudioEngine::setInstance(std::make_unique<engine::RecordingAudioEngine>());
    // Runs with the recording engine already installed, and before the registrations and the
    // cleared call log that the test starts from.
    testsupport::resetGame();
    StageFloor::registerFloors();
    StageBlock::registerBlocks();
    StageBlock::calls().clear();
}

void StageTest::TearDown() {
    // The harness goes while the session and the audio engine it ran with still exist.
    harness.reset();
    testsupport::resetGame();
    engine::AudioEngine::setInstance(nullptr);
    SaveFolder::TearDown();
}

void StageTest::startStage(int frameHeight, unsigned int floorNumber) {
    // Assignment alone would construct the new harness before destroying the old one, whose reset
    // would then hit the new director state.
    harness.reset();  // the old harness resets the director when it goes
    harness = std::make_unique<engine::testing::Harness>(640, frameHeight);
    Qv::GameApplication application;
    application.setResolution();
    application.preloadPlist();
    engine::Director::getInstance().runWithScene(Stage::createScene(floorNumber));
    harness->step();
}

Stage& StageTest::stage() const {
    // The cast is unchecked: it relies on the stage being the first child of the running scene.
    return *static_cast<Stage*>(harness->runningScene()->getChildren().front());
}

Qv::GameFloorAbstract& StageTest::floor() const { return *Qv::GameFloorAbstract::getInstance(); }

engine::Vec2 StageTest::cellCentre(engine::Vec2 address) const {
    // 16 is half of a 32-point cell, which moves the point from the cell's corner to its centre.
    return floor().convertToWorldSpace(floor().addressToRealPoint(address) + engine::Vec2(16, 16));
}

engine::Vec2 StageTest::heroAddress() const {
    return floor().getExistsGameObjectDefByObjectId(floor().getCurrentHeroObjectId()).address;
}

void StageTest::giveItems(std::initializer_list<int> items) {
    Qv::PlayerDef player = Qv::ModelPlayer::find();
    for (int item : items) Qv::ModelPlayer::addItem(player, item);
}

engine::Vec2 StageTest::itemCentre(int item) const {
    const engine::Node* row = stage()
                                  .getItemList()
                                  ->getChildByTag(Qv::StageItemList::tagCliper)
                                  ->getChildByTag(Qv::StageItemList::tagScroll);
    // The tag is a base plus the item number, so the item must already be in the bar.
    const engine::Node* picture = row->getChildByTag(Qv::StageItemList::tagItemSpriteStartFrom + item);
    const engine::Rect box = picture->getBoundingBox();
    // A bounding box is in the parent's coordinates, hence the conversion through the row and not
    // the picture.
    return row->convertToWorldSpace({box.getMidX(), box.getMidY()});
}

engine::Vec2 StageTest::headerButton(int tag) const {
    const engine::Node* button = stage().getHeader()->getChildByTag(tag);
    const engine::Rect box = button->getBoundingBox();
    return button->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
}

void StageTest::settle() {
    // 300 frames are 5 seconds at 60 frames a second. The state is tested before each step, so a
    // stage already at rest runs no frame.
    for (int frame = 0; frame < 300; ++frame) {
        // All four must hold in the same frame: the floor has the touches, no script step is
        // queued, some listener is registered and the hero stands still.
        if (stage().currentResponderId == Qv::ResponderId::floor &&
            Qv::GameBlockAbstract::eventSequence.empty() &&
            engine::Director::getInstance().getEventDispatcher().getListenerCount() > 0 &&
            !floor().getObjectSprite(floor().getCurrentHeroObjectId())->isMoving())
            return;
        harness->step();
    }
    // FAIL returns from settle() only; the calling test carries on unless it checks for the
    // failure.
    FAIL() << "the stage did not settle";
}

void StageTest::readMessage() {
    const auto* message = dynamic_cast<Qv::GameEventModuleMessage*>(stage().getModuleById(Qv::ResponderId::message));
    for (int tap = 0; tap < 10 && message->isVisible(); ++tap) {
        // Half a second passes before each tap, and visibility is read again after it.
        harness->advance(0.5);
        harness->tap({160, 100});
    }
    EXPECT_FALSE(message->isVisible()) << "the message window stayed open";
}

std::vector<std::string> StageTest::warningsWith(const std::vector<std::string>& pieces) const {
    std::vector<std::string> found;
    for (const std::string& line : problems_) {
        // Starts true, so an empty list of pieces returns every line.
        bool all = true;
        for (const std::string& piece : pieces) all = all && line.find(piece) != std::string::npos;
        if (all) found.push_back(line);
    }
    return found;
}

}  // namespace stagetest
