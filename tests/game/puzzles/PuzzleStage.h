#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RecordingModuleDelegate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"
#include "game/hud/SpriteCacheCenter.h"
#include "game/modules/GameEventModuleAbstract.h"

namespace puzzletest {

using Reports = std::vector<std::string>;

// The stage's setting for one puzzle: a headless director at the game's 320 × 480 points
// (640 × 960 pixels), pictures hanging from (160, 440) under a 40-point top bar, a recording
// audio engine, and the puzzle in a running scene with the recording delegate and the touches
// of the responder's listener. The fixture pictures "gimic_N.png" are 280 points square, so
// the close button hangs at (160, 160).
template <class Puzzle>
class PuzzleStage : public ::testing::Test {
protected:
    static constexpr int group = 90;
    static constexpr float pictureWidth = 280;
    static constexpr engine::Vec2 onClose{160, 142};
    static constexpr engine::Vec2 outside{10, 20};

    PuzzleStage() : harness(640, 960) {
        engine::Director& director = engine::Director::getInstance();
        director.setContentScaleFactor(2);
        director.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::ShowAll);
        engine::AudioEngine::setInstance(nullptr);
        Qv::GameEventModuleAbstract::imagePosition = {160, 440};
        engine::Scene* scene = engine::Scene::create();
        director.runWithScene(scene);

        puzzle = Puzzle::create();
        puzzle->delegate = &delegate;
        scene->addChild(puzzle);
        engine::EventListenerTouchAllAtOnce* listener = engine::EventListenerTouchAllAtOnce::create();
        puzzle->becomeResponder(listener);
        director.getEventDispatcher().addEventListenerWithFixedPriority(listener, 1);
        sink = engine::Log::addSink([this](const engine::LogEntry& entry) {
            if (entry.level >= engine::LogLevel::Warning) warnings.push_back(entry.message);
        });
    }
    ~PuzzleStage() override {
        engine::Log::removeSink(sink);
        engine::AudioEngine::setInstance(nullptr);
    }

    // The sprite of the buttons layer with that tag, or null.
    engine::Sprite* piece(int tag) const {
        return dynamic_cast<engine::Sprite*>(puzzle->getChildByTag(Puzzle::tagButtonsLayer)->getChildByTag(tag));
    }
    // The middle of a piece's sprite, where a tap hits it.
    engine::Vec2 centreOf(int tag) const {
        const engine::Rect box = piece(tag)->getBoundingBox();
        return {box.getMidX(), box.getMidY()};
    }
    // True when the piece shows the named frame of the atlas.
    bool shows(int tag, const std::string& frameName) const {
        const engine::Sprite* sprite = piece(tag);
        return sprite && sprite->getSpriteFrame() != nullptr &&
               sprite->getSpriteFrame() == Qv::SpriteCacheCenter::getInstance()->getSpriteFrameWithName(frameName);
    }
    engine::RecordingAudioEngine& audio() const {
        return dynamic_cast<engine::RecordingAudioEngine&>(engine::AudioEngine::getInstance());
    }
    // The effects started so far, as the recording audio engine lists its calls.
    std::vector<std::string> playedEffects() const {
        std::vector<std::string> played;
        for (const std::string& call : audio().getCalls())
            if (call.starts_with("playEffect")) played.push_back(call);
        return played;
    }
    // The warnings that contain every one of the pieces.
    std::vector<std::string> warningsWith(const std::vector<std::string>& pieces) const {
        std::vector<std::string> found;
        for (const std::string& line : warnings) {
            bool all = true;
            for (const std::string& wanted : pieces) all = all && line.find(wanted) != std::string::npos;
            if (all) found.push_back(line);
        }
        return found;
    }

    engine::testing::Harness harness;
    testsupport::RecordingModuleDelegate delegate;
    Puzzle* puzzle = nullptr;
    std::vector<std::string> warnings;

private:
    int sink = 0;
};

}  // namespace puzzletest
