/*
 * Runs the SDL_mixer audio engine against short generated MP3 tones, checking both what the engine
 * reports and what the mixer itself holds. The fixture writes the tones into a temporary resource
 * folder before it creates the engine, so file names resolve there. Tests that depend on playback
 * advancing poll with a time limit, as the device consumes sound in real time. The last test
 * stands outside the fixture because it needs engine creation to fail.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <cstdlib>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "tests/support/LogCapture.h"
#include "TemporarySoundFolder.h"
#include "engine/backend/sdl/audio/SdlMixerAudioEngine.h"

using testsupport::LogCapture;

using engine::SdlMixerAudioEngine;

namespace {

// Polls until the condition holds or `limit` passes; returns the condition's last value.
bool eventually(const std::function<bool()>& condition,
                std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds returns without
    // sleeping.
    while (!condition() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asked once more, so a condition that came true during the last sleep still counts.
    return condition();
}

// The mixer channels that are playing now.
std::vector<int> busyChannels() {
    std::vector<int> busy;
    // Passing -1 asks for the number of channels without changing it. Mix_Playing also counts a
    // paused channel as playing.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        if (Mix_Playing(channel)) busy.push_back(channel);
    return busy;
}

// Members are destroyed in reverse order: the engine goes first, while its sound files and the
// resource folder still exist.
class SdlMixerAudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        sounds.addTone("short.mp3", 0.15);
        sounds.addTone("long.mp3", 2.0);
        audio = SdlMixerAudioEngine::create();
        // A fatal failure here makes the test body be skipped, so the tests use the engine without
        // a null check.
        ASSERT_NE(audio, nullptr) << "the dummy audio driver should open";
    }

    TemporarySoundFolder sounds;
    std::unique_ptr<SdlMixerAudioEngine> audio;
};

}  // namespace

TEST_F(SdlMixerAudioEngineTest, MusicPlaysToItsEndOrLoopsAndPausesResumesAndStops) {
    audio->playMusic("short.mp3", false);
    EXPECT_TRUE(audio->isMusicPlaying());
    EXPECT_TRUE(eventually([&] { return !audio->isMusicPlaying(); }))
        << "the device should consume the decoded tone";

    audio->playMusic("short.mp3", true);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // longer than the tone
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->resumeMusic();
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    // Resuming after a stop must not bring the music back, unlike resuming after a pause.
    audio->resumeMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(SdlMixerAudioEngineTest, VolumesReachTheMixer) {
    audio->setMusicVolume(0.5f);
    EXPECT_EQ(audio->getMusicVolume(), 0.5f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);

    // Looped, so the effect cannot finish before its channel is inspected.
    unsigned id = audio->playEffect("long.mp3", true, 1.0f, 0.0f, 0.5f);
    ASSERT_NE(id, 0u);
    auto busy = busyChannels();
    // Music has no numbered channel, so the one busy channel must be the effect's.
    ASSERT_EQ(busy.size(), 1u);
    EXPECT_EQ(Mix_Volume(busy[0], -1), MIX_MAX_VOLUME / 2);
    audio->setEffectsVolume(0.5f);
    // The effect's own volume and the general one multiply: with a maximum of 128, 0.5 gives 64
    // and 0.5 * 0.5 gives 32, applied to an effect already playing.
    EXPECT_EQ(Mix_Volume(busy[0], -1), MIX_MAX_VOLUME / 4);
}

TEST_F(SdlMixerAudioEngineTest, EffectsAreControlledByIdAndAllTogether) {
    unsigned once = audio->playEffect("short.mp3", false, 1.0f, 0.0f, 1.0f);
    unsigned looped = audio->playEffect("short.mp3", true, 1.5f, -1.0f, 1.0f);
    ASSERT_NE(once, 0u);
    ASSERT_NE(looped, 0u);
    EXPECT_TRUE(eventually([&] { return !audio->isEffectActive(once); }));
    EXPECT_TRUE(audio->isEffectActive(looped));

    audio->pauseEffect(looped);
    audio->stopEffect(once);  // finished: ignored
    // A paused effect stays active, and stopping the finished one has not touched it.
    EXPECT_TRUE(audio->isEffectActive(looped));
    audio->resumeEffect(looped);
    audio->stopEffect(looped);
    EXPECT_FALSE(audio->isEffectActive(looped));

    // More looping effects than the mixer starts with: channels are added.
    std::vector<unsigned> ids;
    for (int i = 0; i < 20; ++i) ids.push_back(audio->playEffect("long.mp3", true, 1, 0, 1));
    for (unsigned id : ids) EXPECT_TRUE(audio->isEffectActive(id));
    audio->pauseAllEffects();
    // With -1 Mix_Paused counts the paused channels, so 20 shows that each effect has a channel of
    // its own.
    EXPECT_EQ(Mix_Paused(-1), 20);
    audio->resumeAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    // Unloading the sound ends every effect still playing it.
    audio->unloadEffect("long.mp3");
    for (unsigned id : ids) EXPECT_FALSE(audio->isEffectActive(id));
    EXPECT_NE(audio->playEffect("long.mp3", false, 1, 0, 1), 0u);  // loads again
    audio->stopAllEffects();
    EXPECT_TRUE(busyChannels().empty());
}

TEST_F(SdlMixerAudioEngineTest, MissingAndUndecodableFilesAreLoggedOnceAndPlayNothing) {
    sounds.addFile("broken.mp3", "this is not audio");
    LogCapture log;
    // Each round tries the absent file three times and the broken one twice, as music and as
    // effect, yet one log line is expected for each.
    for (int i = 0; i < 2; ++i) {
        audio->preloadMusic("absent_mixer.mp3");
        audio->playMusic("absent_mixer.mp3", true);
        EXPECT_EQ(audio->playEffect("absent_mixer.mp3", false, 1, 0, 1), 0u);
        audio->playMusic("broken.mp3", true);
        EXPECT_EQ(audio->playEffect("broken.mp3", false, 1, 0, 1), 0u);
    }
    EXPECT_FALSE(audio->isMusicPlaying());
    EXPECT_EQ(log.count("missing file: absent_mixer.mp3"), 1u);
    EXPECT_EQ(log.count("broken.mp3"), 1u);
}

TEST(SdlMixerAudioEngineDevice, GivesNothingWithoutAnAudioDevice) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because a later setenv may invalidate the pointer getenv returned.
    std::string restore = previous ? previous : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    // Non-fatal checks let the test reach the lines that restore the variable, which later tests
    // in this process depend on.
    EXPECT_EQ(SdlMixerAudioEngine::create(), nullptr);
    EXPECT_EQ(log.count("audio: no audio device"), 1u);
    if (previous)
        ::setenv("SDL_AUDIODRIVER", restore.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
}
