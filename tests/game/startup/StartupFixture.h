#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/testing/Harness.h"
#include "game/sound/JukeBox.h"
#include "tests/game/platform/PluginRecorder.h"
#include "tests/support/GameReset.h"

// The built resources, a recording audio engine, recording plugins, the warnings logged, and a
// headless director for a device frame (640 × 960 unless a test asks for another) at the game's
// content scale of 2.
class StartupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setResourceRoot(KELVARO_RESOURCE_DIR);
        startHarness(640, 960);
        auto recording = std::make_unique<engine::RecordingAudioEngine>();
        audio = recording.get();
        engine::AudioEngine::setInstance(std::move(recording));
        testsupport::resetGame();  // nothing left by an earlier test
        sink_ = engine::Log::addSink([this](const engine::LogEntry& entry) {
            if (entry.level >= engine::LogLevel::Warning) warnings_.push_back(entry.message);
        });
    }
    void TearDown() override {
        harness.reset();
        testsupport::resetGame();
        engine::Log::removeSink(sink_);
    }

    // Replaces the director's state with a fresh one for a device frame in pixels.
    void startHarness(int width, int height) {
        harness.reset();  // the old harness resets the director when it goes
        harness = std::make_unique<engine::testing::Harness>(width, height);
        engine::Director::getInstance().setContentScaleFactor(2);
    }
    // How many logged warnings contain the text.
    size_t warningsContaining(const std::string& text) const {
        size_t count = 0;
        for (const std::string& line : warnings_) count += line.find(text) != std::string::npos;
        return count;
    }

    std::unique_ptr<engine::testing::Harness> harness;
    engine::RecordingAudioEngine* audio = nullptr;
    PluginRecorder plugins;

private:
    std::vector<std::string> warnings_;
    int sink_ = 0;
};
