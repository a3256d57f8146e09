/*
 * Builds and takes down the world of a front-door test and gives the tests their means to drive
 * and observe it. SetUp puts the recorder, the reset game state, the fixture floors and a log sink
 * in place. A scene then needs startFrame before the director can run it, which runFirstScene
 * takes care of. Time moves through the harness, and the query methods read what the sink, the
 * audio engine and the problem list have gathered.
 */
#include "tests/game/frontdoor/FrontdoorTest.h"

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "game/app/GameApplication.h"
#include "game/app/GameLinks.h"
#include "game/floor/GameFloorAbstract.h"
#include "game/script/GameBlockHandler.h"
#include "game/sound/JukeBox.h"
#include "tests/game/frontdoor/FrontdoorFloor.h"
#include "tests/support/GameReset.h"

namespace frontdoor {

void FrontdoorTest::SetUp() {
    SaveFolder::SetUp();
    // The raw pointer is taken before the move, because `recording` is empty afterwards and the
    // engine holds the object.
    auto recording = std::make_unique<engine::RecordingAudioEngine>();
    audio = recording.get();
    engine::AudioEngine::setInstance(std::move(recording));
    testsupport::resetGame();  // nothing left by an earlier test
    Qv::GameLinks::set(Qv::GameLinks());
    FrontdoorFloor::registerFloors();
    srand48(7);
    sink_ = engine::Log::addSink([this](const engine::LogEntry& entry) {
        if (entry.kind == "http" || entry.kind == "bridge") events_.push_back(entry);
    });
}

void FrontdoorTest::TearDown() {
    // The harness goes first, so scenes that end with it still find the sink and the audio engine
    // in place.
    harness.reset();
    // The sink's lambda holds `this`, so it must not outlive the fixture.
    engine::Log::removeSink(sink_);
    testsupport::resetGame();
    engine::AudioEngine::setInstance(nullptr);
    SaveFolder::TearDown();
}

void FrontdoorTest::startFrame(int frameHeight) {
    harness.reset();  // the old harness resets the director when it goes
    // Without the reset above, the new harness would be built before the old one is destroyed, and
    // the old one's reset of the director would hit the new setup.
    harness = std::make_unique<engine::testing::Harness>(640, frameHeight);
    Qv::GameApplication application;
    application.setResolution();
    application.preloadPlist();
}

void FrontdoorTest::runFirstScene(const std::function<engine::Scene*()>& createScene, int frameHeight) {
    startFrame(frameHeight);
    engine::Scene* scene = createScene();
    ASSERT_NE(scene, nullptr);
    engine::Director::getInstance().runWithScene(scene);
    harness->step();
}

engine::Node* FrontdoorTest::layer() const {
    engine::Scene* scene = harness->runningScene();
    // The layer is the scene's first child; a scene without children gives null, just as no scene
    // does.
    return scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
}

bool FrontdoorTest::inTransition() { return engine::Director::getInstance().isInTransition(); }

bool FrontdoorTest::advanceUntil(const std::function<bool()>& done, double seconds) {
    // `done` is asked before each frame and once more after the last, so a condition met by the
    // final frame still counts, and one that holds already costs no frame.
    for (double t = 0; t < seconds; t += engine::testing::Harness::frameTime) {
        if (done()) return true;
        harness->step();
    }
    return done();
}

void FrontdoorTest::tapNode(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Rect box = node->getBoundingBox();
    // The bounding box is in the parent's coordinates, so the parent converts its centre, not the
    // node itself.
    harness->tap(node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()}));
}

void FrontdoorTest::tapChild(int parentTag, int tag) {
    const engine::Node* parent = layer() ? layer()->getChildByTag(parentTag) : nullptr;
    ASSERT_NE(parent, nullptr) << "no child " << parentTag;
    tapNode(parent->getChildByTag(tag));
}

std::vector<std::string> FrontdoorTest::httpUrls() const {
    std::vector<std::string> urls;
    for (const engine::LogEntry& entry : events_)
        if (entry.kind == "http") urls.push_back(entry.message);
    return urls;
}

std::vector<std::string> FrontdoorTest::bridgeCalls(const std::string& operation) const {
    std::vector<std::string> names;
    for (const engine::LogEntry& entry : events_) {
        if (entry.kind != "bridge" || entry.message != operation) continue;
        const auto arguments = entry.fields.find("arguments");
        // A call without arguments is left out, but one whose arguments lack a name adds an empty
        // string and so still counts.
        if (arguments == entry.fields.end()) continue;
        const engine::ValueMap& map = arguments->second.asValueMap();
        const auto name = map.find("name");
        names.push_back(name == map.end() ? "" : name->second.asString());
    }
    return names;
}

std::vector<std::string> FrontdoorTest::effectsPlayed() const {
    std::vector<std::string> files;
    const std::string prefix = "playEffect ";
    // The file name runs from the prefix to the next space. In "playEffect se_10.mp3 x" the prefix
    // is 11 long and the space is at 20, so 9 characters are taken; without a space the rest of
    // the line is.
    for (const std::string& call : audio->getCalls())
        if (call.rfind(prefix, 0) == 0)
            files.push_back(call.substr(prefix.size(), call.find(' ', prefix.size()) - prefix.size()));
    return files;
}

bool FrontdoorTest::audioCalled(const std::string& text) const {
    for (const std::string& call : audio->getCalls())
        if (call.rfind(text, 0) == 0) return true;
    return false;
}

size_t FrontdoorTest::problemsContaining(const std::string& text) const {
    size_t count = 0;
    // The comparison adds 0 or 1, so a line counts once however often it holds the text.
    for (const std::string& line : problems_) count += line.find(text) != std::string::npos;
    return count;
}

}  // namespace frontdoor
