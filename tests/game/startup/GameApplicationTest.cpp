/*
 * Runs the application's launch, background and foreground calls under the harness and checks what
 * they leave in the director, the audio, the atlases and the plugin log. The director, the sprite
 * frame cache and the JukeBox are singletons, so the looping tests start a new harness for each
 * case. What is on screen is judged from the draw list of the last frame, by the area that a
 * texture's quads cover.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ProbeScene.h"
#include "StartupFixture.h"
#include "engine/director/Director.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "game/app/GameApplication.h"
#include "game/app/Splash.h"
#include "game/platform/OSHandler.h"
#include "game/sound/JukeBox.h"

namespace {

using engine::Director;
using engine::ResolutionPolicy;

// The rectangle the quads of one texture covered in the last frame, or nothing.
std::optional<engine::Rect> drawnBounds(const engine::DrawList& list, const std::string& texture) {
    // The minimums start at the largest float and the maximums at the most negative one, so the
    // first vertex replaces all four. numeric_limits::min() would not do for the maximums, since
    // it is a small positive number.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool found = false;
    for (const engine::DrawCommand& command : list.commands) {
        // The null test has to come before getName, as a command may carry no texture.
        if (command.type != engine::DrawCommand::Type::Triangles || !command.texture ||
            command.texture->getName() != texture)
            continue;
        found = true;
        // A command names its vertices through a range of indices. Corners shared by two triangles
        // are visited twice, which does not change the bounds.
        for (uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; ++i) {
            const engine::Vec2 p = list.vertices[list.indices[i]].position;
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    // Keeps "not drawn" apart from a rectangle of no size, which the icon strip check depends on.
    if (!found) return std::nullopt;
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

using GameApplicationTest = StartupFixture;

TEST_F(GameApplicationTest, LaunchSetsUpTheDirectorSoundsAtlasesSplashAndBridge) {
    Qv::GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());

    const Director& director = Director::getInstance();
    EXPECT_EQ(director.getContentScaleFactor(), 2.0f);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
    EXPECT_TRUE(audio->isMusicPreloaded("bgm_10.mp3"));
    EXPECT_TRUE(audio->isEffectPreloaded("se_12.mp3"));
    EXPECT_EQ(audio->getMusicVolume(), 0.5f);
    EXPECT_EQ(audio->getEffectsVolume(), 0.5f);
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(
        "object_images.plist"));
    EXPECT_TRUE(
        engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("item_images.plist"));

    ASSERT_NE(harness->runningScene(), nullptr);
    auto* splash = dynamic_cast<Splash*>(harness->findNode(""));
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(Qv::OSHandler::getInstance()->delegate, splash);
    // Comparing the whole log proves that launch made this one plugin call and no other. The id is
    // read from the settings so that the test holds no copy of it.
    EXPECT_EQ(plugins.lines(), std::vector<std::string>{"AdsAid configDeveloperInfo {AidID=" +
                                                        Qv::OSHandler::getSettings().aidId + "}"});
    // Any file that launch asked for and did not find would be counted here.
    EXPECT_EQ(warningsContaining("missing file"), 0u);
}

TEST_F(GameApplicationTest, TheFrameChoosesTheDesignResolutionAndTheStrips) {
    struct FrameCase {
        int width, height;
        engine::Size design;
        ResolutionPolicy policy;
        float topInset;
    };
    // The choice does not simply follow tallness. Ratios of height to width of about 1.78 get the
    // 568 point design, while both 1.67 (480x800) and 2.0 (600x1200) get 480 points with ExactFit.
    const FrameCase cases[] = {
        {640, 1136, {320, 568}, ResolutionPolicy::ShowAll, 64},
        {720, 1280, {320, 568}, ResolutionPolicy::ShowAll, 64},
        {480, 800, {320, 480}, ResolutionPolicy::ExactFit, 0},
        {600, 1200, {320, 480}, ResolutionPolicy::ExactFit, 0},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        startHarness(c.width, c.height);
        Qv::GameApplication application;
        application.applicationDidFinishLaunching();
        const Director& director = Director::getInstance();
        EXPECT_EQ(director.getDesignResolutionSize(), c.design);
        EXPECT_EQ(director.getResolutionPolicy(), c.policy);

        // Created after the launch, so that it is laid out for the resolution just chosen.
        ProbeScene* layer = ProbeScene::create();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getTopInset(), c.topInset);
        EXPECT_EQ(layer->getVisibleSize(), c.design);
        Director::getInstance().replaceScene(Qv::SceneAbstract::sceneWithLayer(layer));
        // Draws the new scene once; the draw list read below comes from this frame.
        harness->step();

        const auto banner = drawnBounds(harness->drawList(), "shared_banner_bg.png");
        ASSERT_TRUE(banner.has_value());
        EXPECT_EQ(banner->origin, engine::Vec2(0, 0));
        const auto icons = drawnBounds(harness->drawList(), "shared_icon_bg.png");
        // The icon strip belongs to the top inset: with an inset of 64 it must be drawn and end at
        // the design height, with 0 it must be absent.
        EXPECT_EQ(icons.has_value(), c.topInset > 0);
        if (icons) {
            EXPECT_EQ(icons->getMaxY(), c.design.height);
        }
    }
}

TEST_F(GameApplicationTest, BackgroundPausesOrStopsTheMusicAndForegroundRequestsAnInterstitial) {
    struct MomentCase {
        const char* name;
        bool fading;
    };
    for (const MomentCase c :
         {MomentCase{"music at full volume", false}, MomentCase{"during a fade-out", true}}) {
        SCOPED_TRACE(c.name);
        startHarness(640, 960);
        Qv::GameApplication application;
        application.applicationDidFinishLaunching();
        Qv::JukeBox* jukeBox = Qv::JukeBox::getInstance();
        // The JukeBox does not restart the track it counts as current, so any music is stopped
        // first to make playBGM start track 4.
        jukeBox->stopBGM();
        jukeBox->playBGM(4);
        // Gives the audio an effect whose paused flag can be checked below.
        jukeBox->playSE(3);
        if (c.fading) {
            // A fade of length 1 takes two seconds, so after 0.25 s it is still under way. The
            // ASSERT makes sure that the volume has begun to drop.
            jukeBox->fadeOutBGM(harness->findNode(""), 1.0f);
            harness->advance(0.25);
            ASSERT_LT(audio->getMusicVolume(), 0.5f);
        }
        // Drops the lines logged by the launch, so that the next comparison sees only the
        // background call.
        plugins.clear();

        application.applicationDidEnterBackground();
        EXPECT_FALSE(Director::getInstance().isAnimationRunning());
        // Music at full volume is paused and still counts as started. Music caught in a fade-out
        // is stopped instead, and then the effect is not paused either.
        EXPECT_EQ(audio->isMusicStarted(), !c.fading);
        EXPECT_EQ(audio->isMusicPaused(), !c.fading);
        EXPECT_EQ(audio->getEffects().begin()->second.paused, !c.fading);
        EXPECT_EQ(plugins.lines(), std::vector<std::string>{"AdsAid hideAds {}"});
        plugins.clear();

        application.applicationWillEnterForeground();
        EXPECT_TRUE(Director::getInstance().isAnimationRunning());
        // Only paused music comes back; a track stopped during its fade stays silent.
        EXPECT_EQ(audio->isMusicPlaying(), !c.fading);
        EXPECT_FALSE(audio->getEffects().begin()->second.paused);
        // The order matters in this comparison: the configuration comes before the request to show
        // the ad.
        EXPECT_EQ(plugins.lines(),
                  (std::vector<std::string>{"AdsAid configDeveloperInfo {AidID=" +
                                                Qv::OSHandler::getSettings().aidId + "}",
                                            "AdsAid showAds@0 {}"}));
        // Leaves no current track in the singleton for the next case.
        jukeBox->stopBGM();
    }
}

}  // namespace
