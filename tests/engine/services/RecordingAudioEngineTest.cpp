/*
 * Tests the audio engine that plays nothing and keeps its state and a list of calls instead. The
 * fixture writes short tones to a temporary folder, because the engine looks at the real files
 * even without a device. Calls go in through the AudioEngine operations, and the tests read back
 * the music state, the map of running effects, the volumes and the recorded lines. A call is
 * recorded even when it changes nothing, so the call list and the state are checked separately.
 * The last test covers the shared instance and how it is replaced.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "TemporarySoundFolder.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "tests/support/LogCapture.h"

using testsupport::LogCapture;

using engine::AudioEngine;
using engine::RecordingAudioEngine;

namespace {

class RecordingAudioEngineTest : public ::testing::Test {
protected:
    // The tones must exist before a test plays them, as a missing or undecodable file changes no
    // state.
    RecordingAudioEngineTest() {
        sounds.addTone("bgm_4.mp3", 0.05);
        sounds.addTone("bgm_5.mp3", 0.05);
        sounds.addTone("se_12.mp3", 0.05);
        sounds.addTone("se_13.mp3", 0.05);
    }

    // Declared before the engine, so the folder is still there while the engine is destroyed.
    TemporarySoundFolder sounds;
    RecordingAudioEngine audio;
};

}  // namespace

TEST_F(RecordingAudioEngineTest, MusicMovesBetweenPlayingPausedAndStopped) {
    // The state expected after each call. "started" stays true while music is paused and turns
    // false on stop, which tells paused from stopped.
    struct Step {
        const char* call;
        bool playing;
        bool started;
    };
    // Each step continues from the one before. A second pause changes nothing, and after a stop
    // neither resume nor pause brings the music back; only play does.
    const Step steps[] = {
        {"play", true, true},    {"pause", false, true}, {"pause", false, true},
        {"resume", true, true},  {"stop", false, false}, {"resume", false, false},
        {"pause", false, false}, {"resume", false, false}, {"play", true, true},
    };
    for (const auto& step : steps) {
        std::string call = step.call;
        if (call == "play") audio.playMusic("bgm_4.mp3", true);
        if (call == "pause") audio.pauseMusic();
        if (call == "resume") audio.resumeMusic();
        if (call == "stop") audio.stopMusic();
        SCOPED_TRACE(call);
        EXPECT_EQ(audio.isMusicPlaying(), step.playing);
        EXPECT_EQ(audio.isMusicStarted(), step.started);
    }
    EXPECT_EQ(audio.getMusicFile(), "bgm_4.mp3");
    EXPECT_TRUE(audio.isMusicLooping());
}

TEST_F(RecordingAudioEngineTest, AMissingFileIsLoggedOnceAndChangesNothing) {
    LogCapture log;
    audio.playMusic("bgm_5.mp3", false);
    // The same absent file goes through preload, music and effect, yet is logged once: the engine
    // remembers names it has already reported.
    audio.preloadMusic("bgm_absent_recording.mp3");
    audio.playMusic("bgm_absent_recording.mp3", true);
    // Id 0 means that no effect was started.
    EXPECT_EQ(audio.playEffect("bgm_absent_recording.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(log.count("missing file: bgm_absent_recording.mp3"), 1u);
    // The failed play leaves the earlier music running with its own loop flag, false, not the true
    // passed with the missing file.
    EXPECT_EQ(audio.getMusicFile(), "bgm_5.mp3");
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_FALSE(audio.isMusicLooping());
    EXPECT_FALSE(audio.isMusicPreloaded("bgm_absent_recording.mp3"));
    EXPECT_TRUE(audio.getEffects().empty());
    EXPECT_EQ(audio.getCalls().size(), 4u);  // calls are recorded whether or not the file exists
}

// Without a device the bytes are still checked: a file that is no sound stream is named once and
// played as if it were missing.
TEST_F(RecordingAudioEngineTest, AnUndecodableFileIsNamedOnceAndChangesNothing) {
    // Two kinds of bad content: 4096 copies of one byte, which hold no sound stream, and a file
    // with no bytes at all.
    sounds.addFile("bgm_noise.mp3", std::string(4096, '\x5a'));
    sounds.addFile("se_empty.mp3", "");
    LogCapture log;
    audio.playMusic("bgm_4.mp3", false);
    audio.preloadMusic("bgm_noise.mp3");
    audio.playMusic("bgm_noise.mp3", true);
    EXPECT_EQ(audio.playEffect("se_empty.mp3", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio.playEffect("se_empty.mp3", false, 1, 0, 1), 0u);
    // Counts entries that contain the file name, so the test doesn't depend on the wording of the
    // message.
    EXPECT_EQ(log.count("bgm_noise.mp3"), 1u);
    EXPECT_EQ(log.count("se_empty.mp3"), 1u);
    EXPECT_EQ(audio.getMusicFile(), "bgm_4.mp3");
    EXPECT_FALSE(audio.isMusicPreloaded("bgm_noise.mp3"));
    EXPECT_TRUE(audio.getEffects().empty());
    EXPECT_NE(audio.playEffect("se_12.mp3", false, 1, 0, 1), 0u) << "a real tone plays";
}

TEST_F(RecordingAudioEngineTest, EffectsArePausedResumedAndStoppedByIdOrAllTogether) {
    unsigned first = audio.playEffect("se_12.mp3", false, 1.0f, -0.5f, 0.8f);
    unsigned second = audio.playEffect("se_13.mp3", true, 1.0f, 0.0f, 1.0f);
    // The same file as the first effect, but with its own id: ids belong to a playback, not to a
    // file.
    unsigned third = audio.playEffect("se_12.mp3", false, 1.0f, 0.0f, 1.0f);
    ASSERT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    // A reference to the engine's own map, so the checks below see each later change without
    // asking again.
    const auto& effects = audio.getEffects();
    EXPECT_EQ(effects.at(first).pan, -0.5f);
    EXPECT_EQ(effects.at(first).gain, 0.8f);
    EXPECT_TRUE(effects.at(second).loop);

    audio.pauseEffect(second);
    EXPECT_TRUE(effects.at(second).paused);
    EXPECT_FALSE(effects.at(first).paused);
    audio.pauseAllEffects();
    // Resuming one id after pausing all must leave the others paused.
    audio.resumeEffect(first);
    EXPECT_FALSE(effects.at(first).paused);
    EXPECT_TRUE(effects.at(third).paused);
    audio.resumeAllEffects();
    EXPECT_FALSE(effects.at(second).paused || effects.at(third).paused);

    // A stopped effect leaves the map; 3 effects less this one are 2, and the unknown id removes
    // none.
    audio.stopEffect(second);
    audio.stopEffect(999);  // unknown ids are ignored
    EXPECT_EQ(effects.size(), 2u);
    // Unloading works by file name and ends every playback of it, here the first and third
    // effects.
    audio.unloadEffect("se_12.mp3");
    EXPECT_TRUE(effects.empty());
    audio.playEffect("se_13.mp3", true, 1, 0, 1);
    audio.stopAllEffects();
    EXPECT_TRUE(effects.empty());
}

TEST_F(RecordingAudioEngineTest, VolumesAreKeptExactlyAndClampedToTheUnitRange) {
    struct Case {
        float set;
        float kept;
    };
    // Values below 0 become 0 and values above 1 become 1. NaN is a case of its own: comparisons
    // with it are false, so a plain clamp could let it through, and it must become 0.
    const Case cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {-0.25f, 0.0f},
                          {3.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        audio.setMusicVolume(c.set);
        audio.setEffectsVolume(c.set);
        EXPECT_EQ(audio.getMusicVolume(), c.kept);
        EXPECT_EQ(audio.getEffectsVolume(), c.kept);
    }
    // 0.5 - 0.025 * 3 is about 0.425. The exact comparison fails if the engine rounds volumes to
    // coarser steps.
    audio.setMusicVolume(0.5f - 0.5f / 20 * 3);  // a fade step leaves an inexact value unchanged
    EXPECT_EQ(audio.getMusicVolume(), 0.5f - 0.5f / 20 * 3);
}

// Every call is recorded in order, even one that changes nothing, under its operation's name
// and naming what it acts on; forgetting the calls keeps the state.
TEST_F(RecordingAudioEngineTest, CallsAreRecordedInOrderUntilForgotten) {
    audio.playMusic("bgm_4.mp3", true);
    audio.pauseMusic();
    audio.pauseMusic();
    const unsigned id = audio.playEffect("se_12.mp3", false, 1.0f, 0.0f, 1.0f);
    audio.stopEffect(id);
    audio.playMusic("bgm_5.mp3", false);
    // Leaves the music paused, so that the state can be checked after the calls are forgotten.
    audio.pauseMusic();

    struct Expected {
        const char* operation;
        // find with an empty string succeeds at position 0, so operations without an object pass
        // the name check.
        std::string names;  // a piece of the line naming what the call acts on ("" for none)
    };
    const Expected expected[] = {{"playMusic", "bgm_4.mp3"}, {"pauseMusic", ""}, {"pauseMusic", ""},
                                 {"playEffect", "se_12.mp3"}, {"stopEffect", std::to_string(id)},
                                 {"playMusic", "bgm_5.mp3"}, {"pauseMusic", ""}};
    const std::vector<std::string>& calls = audio.getCalls();
    ASSERT_EQ(calls.size(), std::size(expected));
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(calls[i]);
        // The operation is the text up to the first space. Without a space, find gives npos and
        // substr takes the whole line.
        EXPECT_EQ(calls[i].substr(0, calls[i].find(' ')), expected[i].operation);
        EXPECT_NE(calls[i].find(expected[i].names), std::string::npos);
    }
    // Both are playMusic calls, but with different files and loop flags, so their lines must
    // differ.
    EXPECT_NE(calls[0], calls[5]);

    audio.clearCalls();
    EXPECT_TRUE(audio.getCalls().empty());
    EXPECT_TRUE(audio.isMusicPaused());
    EXPECT_EQ(audio.getMusicFile(), "bgm_5.mp3");
}

TEST(AudioEngineInstance, DefaultsToARecordingEngineAndCanBeReplaced) {
    EXPECT_NE(dynamic_cast<RecordingAudioEngine*>(&AudioEngine::getInstance()), nullptr);
    auto installed = std::make_unique<RecordingAudioEngine>();
    // Leaves one recorded call in this engine, so that it can be told from a new one at the end.
    installed->stopMusic();
    // Taken before the move, which leaves installed null.
    AudioEngine* expected = installed.get();
    AudioEngine::setInstance(std::move(installed));
    EXPECT_EQ(&AudioEngine::getInstance(), expected);
    // Passing null doesn't leave the program without an engine: getInstance gives a recording
    // engine again. Its empty call list shows that it isn't the one installed above.
    AudioEngine::setInstance(nullptr);
    auto* fresh = dynamic_cast<RecordingAudioEngine*>(&AudioEngine::getInstance());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->getCalls().empty());
}
