/*
 * Checks the JukeBox by the calls, volume and started flag that the audio records. Two track
 * numbers carry the state: the current one, 0 when nothing plays, and the back one, which
 * remembers what was stopped. Fades run over time on a node of the running scene, so the tests
 * advance the harness to move them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "game/sound/JukeBox.h"

namespace {

using Qv::JukeBox;

// A running scene whose node holds the fade timers, the music at full volume.
class JukeBoxTest : public StartupFixture {
protected:
    // The JukeBox is a singleton, so the volume is set again here, whatever an earlier test left
    // behind.
    void SetUp() override {
        StartupFixture::SetUp();
        engine::Scene* scene = engine::Scene::create();
        holder = engine::Node::create();
        scene->addChild(holder);
        engine::Director::getInstance().runWithScene(scene);
        jukeBox->setVolumeBGM(JukeBox::fullVolume);
    }
    // Matches whole call strings, arguments included, over the full record, so the counts in a
    // test add up from 1 to 3.
    size_t timesCalled(const std::string& call) const {
        const auto& calls = audio->getCalls();
        return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
    }

    JukeBox* jukeBox = JukeBox::getInstance();
    engine::Node* holder = nullptr;
};

TEST_F(JukeBoxTest, MusicIsNotRestartedAndTheStoppedOneCanComeBack) {
    const std::string play4 = "playMusic bgm_4.mp3 loop=1";
    jukeBox->playBGM(4);
    // Track 4 is already current, so this call must not reach the audio.
    jukeBox->playBGM(4);
    EXPECT_EQ(timesCalled(play4), 1u);

    jukeBox->stopBGM();
    EXPECT_EQ(jukeBox->getCurrentBGM(), 0u);
    EXPECT_EQ(jukeBox->getBackBGM(), 4u);
    EXPECT_FALSE(audio->isMusicStarted());
    jukeBox->playBackBGM();
    EXPECT_EQ(timesCalled(play4), 2u);
    EXPECT_EQ(jukeBox->getCurrentBGM(), 4u);
    EXPECT_EQ(jukeBox->getBackBGM(), 4u);

    jukeBox->stopBGM();
    // After a stop the current track is 0, so the same number counts as new and starts a third
    // time.
    jukeBox->playBGM(4);
    EXPECT_EQ(timesCalled(play4), 3u);

    jukeBox->playSE(7);
    EXPECT_EQ(timesCalled("playEffect se_7.mp3 loop=0 pitch=1 pan=0 gain=1"), 1u);
}

TEST_F(JukeBoxTest, AFadeOutLastsTwiceItsLengthAndCallsBackOnce) {
    for (const float seconds : {1.0f, 2.0f}) {
        SCOPED_TRACE(seconds);
        jukeBox->playBGM(4);
        int callbacks = 0;
        jukeBox->fadeOutBGM(holder, seconds, [&callbacks] { ++callbacks; });
        const double lasts = 2.0 * seconds;

        // Just short of the end: 1.9 s for a length of 1, 3.9 s for a length of 2. The music must
        // still be on, though nearly silent.
        harness->advance(lasts - 0.1);
        EXPECT_EQ(callbacks, 0);
        EXPECT_TRUE(audio->isMusicStarted());
        EXPECT_GT(audio->getMusicVolume(), 0.0f);
        EXPECT_LT(audio->getMusicVolume(), 0.1f);

        // Passes the end by 0.05 s, which leaves room for the frame steps.
        harness->advance(0.15);
        EXPECT_EQ(callbacks, 1);
        EXPECT_FALSE(audio->isMusicStarted());
        // The volume returns to full once the music has stopped, or the next track would start
        // silent.
        EXPECT_EQ(audio->getMusicVolume(), JukeBox::fullVolume);
        EXPECT_EQ(jukeBox->getCurrentBGM(), 0u);
        EXPECT_EQ(jukeBox->getBackBGM(), 4u);

        harness->advance(1.0);
        EXPECT_EQ(callbacks, 1);
    }
}

TEST_F(JukeBoxTest, AFadeOutCancelsAFadeInOnTheSameHolder) {
    jukeBox->fadeInBGM(holder, 5, 1.0f);
    EXPECT_EQ(audio->getMusicVolume(), 0.0f);
    harness->advance(0.3);
    const float risen = audio->getMusicVolume();
    EXPECT_GT(risen, 0.1f);
    EXPECT_LT(risen, 0.2f);
    EXPECT_EQ(timesCalled("playMusic bgm_5.mp3 loop=1"), 0u) << "a fade-in does not start the file";

    jukeBox->fadeOutBGM(holder, 1.0f);
    // The fade-out starts from full volume, not from the level the fade-in had reached.
    EXPECT_EQ(audio->getMusicVolume(), JukeBox::fullVolume);
    float previous = JukeBox::fullVolume;
    int frames = 0;
    // The limit is tested only while a track is current, so frames ends up equal to the steps
    // taken. It also stops the loop if the fade never ends.
    while (jukeBox->getCurrentBGM() != 0 && frames++ < 200) {
        harness->step();
        // Leaves out the last frame, where the volume jumps back to full and would break the
        // falling order.
        if (jukeBox->getCurrentBGM() != 0) {
            EXPECT_LE(audio->getMusicVolume(), previous) << "frame " << frames;
            previous = audio->getMusicVolume();
        }
    }
    // Track 5 becomes the back track although its file was never started: the fade-in alone made
    // it current.
    EXPECT_EQ(jukeBox->getBackBGM(), 5u);
    EXPECT_NEAR(frames * engine::testing::Harness::frameTime, 2.0, 0.05);
    harness->advance(0.5);
    EXPECT_EQ(audio->getMusicVolume(), JukeBox::fullVolume) << "the fade-in stays cancelled";
}

}  // namespace
