/*
 * Shared setup and helpers for the floor tests. SetUp builds the 320 × 480 harness before touching
 * the director, resets the game, registers the fixture floors and recording blocks, and only then
 * shows floor 91 through enterFloor. The fixture itself is the floor's delegate, so transfers
 * arrive in onTransfered during a walk or a direct call. TearDown drops the log sink and resets
 * the game while the harness still exists, and releases the harness last.
 */
#include "FloorTest.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "game/hud/SpriteCacheCenter.h"
#include "game/script/GameBlockHandler.h"
#include "tests/support/FloorAlone.h"
#include "tests/support/GameReset.h"

namespace Qv::testing {

namespace {

const char* const atlasFrames[] = {
    "object_91_1.png",   "object_91_2.png",   "object_92_1_1.png", "object_92_1_2.png", "object_92_1_3.png",
    "object_92_2_1.png", "object_92_2_2.png", "object_92_2_3.png", "object_92_3_1.png", "object_92_3_2.png",
    "object_92_3_3.png", "object_92_4_1.png", "object_92_4_2.png", "object_92_4_3.png", "object_101_1.png",
    "object_101_2.png",  "object_101_3.png"};

}  // namespace

void FloorTest::SetUp() {
    harness = std::make_unique<engine::testing::Harness>(320, 480);
    engine::Director& director = engine::Director::getInstance();
    director.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::ShowAll);
    director.setContentScaleFactor(1);
    engine::FileUtils::getInstance().setResourceRoot(KELVARO_FIXTURE_DIR "/floor");
    testsupport::resetGame();
    SpriteCacheCenter::getInstance()->registerPlist("floor_objects.plist");
    logSink = engine::Log::addSink([this](const engine::LogEntry& entry) {
        if (entry.level >= engine::LogLevel::Warning) warnings.push_back(entry.message);
    });

    FixtureFloor::registerFloors();
    RecordingBlock::registerBlocks({FixtureFloor::firstBlock, FixtureFloor::secondBlock});
    // The record is static and outlasts each fixture; clearing it drops earlier requests and a
    // whenAdvanced callback that may capture a finished test.
    RecordingBlock::record() = {};
    GameFloorAbstract::defaultPosition = {0, 40};
    GameFloorAbstract::respondableArea = {0, 40, 320, 400};
    enterFloor(FixtureFloor::floorNumber91);
}

void FloorTest::enterFloor(int number) {
    listener = testsupport::showFloorAlone(number, 0, this);
    ASSERT_NE(listener.get(), nullptr);
    step();
}

void FloorTest::TearDown() {
    // The sink captures this fixture, so it must go before the fixture does.
    engine::Log::removeSink(logSink);
    testsupport::resetGame();
    listener = nullptr;
    harness.reset();
}

void FloorTest::onTransfered(int blockId) {
    transferedBlocks.push_back(blockId);
    scrollRunningAtTransfer.push_back(floor().isTransferring());
    // Runs last: the callback may start another walk, and by then this transfer is fully recorded.
    if (whenTransfered) whenTransfered();
}

std::string FloorTest::shownFrame(const SpriteAbstract* shown) const {
    if (shown == nullptr) return "";
    // Frames are matched by identity with the cached ones, not by their image.
    for (const char* name : atlasFrames)
        if (engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name) == shown->getSpriteFrame()) return name;
    return "";
}

engine::Point FloorTest::cellCentre(engine::Vec2 address) const {
    // Half a 32-point cell is added both ways before the conversion, which applies the scroll: at
    // x −288, a point 400 across the layer lands at 112.
    return floor().convertToWorldSpace(floor().addressToRealPoint(address) + engine::Vec2(16, 16));
}

}  // namespace Qv::testing
