#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Log.h"
#include "engine/nodes/Node.h"
#include "engine/testing/Harness.h"
#include "tests/game/persistence/SaveFolder.h"
#include "tests/game/platform/PluginRecorder.h"

namespace frontdoor {

// The front door as the game runs it: an empty writable folder for the save, the build's
// resources, the application's design resolution and atlases for a device frame, a recording
// audio engine, recording plugins, the bridge and HTTP events logged, the fixture floors, and
// real taps through the harness.
class FrontdoorTest : public SaveFolder {
protected:
    // The short and the tall device frames (320 × 480 and 320 × 568 designs).
    static constexpr int shortFrame = 960;
    static constexpr int tallFrame = 1136;

    void SetUp() override;
    void TearDown() override;

    // A fresh director for a 640-pixel-wide frame of the given height with the game's design
    // resolution and atlases.
    void startFrame(int frameHeight = shortFrame);
    // Starts the director on a frame and runs the scene that `createScene` makes as the first
    // one (entered at once).
    void runFirstScene(const std::function<engine::Scene*()>& createScene, int frameHeight = shortFrame);

    // The running scene's layer (the incoming one during a transition), or null.
    engine::Node* layer() const;
    template <class T>
    T* layerAs() const {
        return dynamic_cast<T*>(layer());
    }
    // Runs frames until `done` holds, at most `seconds`; false when it never did.
    bool advanceUntil(const std::function<bool()>& done, double seconds);
    // Runs frames until the running layer is a T and no transition runs.
    template <class T>
    bool advanceUntilSettledOn(double seconds) {
        return advanceUntil([this] { return layerAs<T>() && !inTransition(); }, seconds);
    }
    static bool inTransition();
    // Taps the centre of a node.
    void tapNode(const engine::Node* node);
    // Taps the child with the tag of the child with the tag `parentTag` of the running layer.
    void tapChild(int parentTag, int tag);

    // The URLs of the HTTP logs, in order.
    std::vector<std::string> httpUrls() const;
    // The names of the bridge's placeholder calls of an operation ("sendFlurryEvent"), in order.
    std::vector<std::string> bridgeCalls(const std::string& operation) const;
    // The effects started so far ("se_10.mp3", ...), in order.
    std::vector<std::string> effectsPlayed() const;
    // Whether the audio engine recorded a call that starts with the text.
    bool audioCalled(const std::string& call) const;
    // Warnings and errors that contain the text.
    size_t problemsContaining(const std::string& text) const;

    std::unique_ptr<engine::testing::Harness> harness;
    engine::RecordingAudioEngine* audio = nullptr;
    PluginRecorder plugins;

private:
    std::vector<engine::LogEntry> events_;
    int sink_ = 0;
};

}  // namespace frontdoor
