/*
 * Carries the game through the host's launch, background, foreground and termination calls. Launch
 * sets the resolution, sounds and atlases before it creates the splash, so that the first scene is
 * built on finished settings. The sound and block state touched here lives in singletons and
 * statics, which outlast any scene, so termination has to clear it explicitly.
 */
#include "game/app/GameApplication.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "game/app/Splash.h"
#include "game/floor/GameFloorAbstract.h"
#include "game/hud/SpriteCacheCenter.h"
#include "game/platform/OSHandler.h"
#include "game/script/GameBlock6.h"
#include "game/script/GameBlockHandler.h"
#include "game/sound/JukeBox.h"

namespace Qv {

namespace {

constexpr unsigned int firstMusic = 10;
constexpr unsigned int firstEffect = 12;

}  // namespace

void GameApplication::applicationWillTerminate() {
    // Pending steps are dropped before the handler and the floor are released, so no script step
    // is left queued for the next run.
    GameBlockHandler::clearEventSequence();
    GameBlockHandler::releaseEventInstance();
    GameFloorAbstract::releaseInstance();
    SpriteCacheCenter::getInstance()->clearSpriteBatchNodeCache();
    JukeBox::getInstance()->stopBGM();
    GameBlock6::cursed = false;  // the statue's curse lasts one run of the game
}

bool GameApplication::applicationDidFinishLaunching() {
    // The host has given the director its frame; the engine draws no statistics overlay.
    engine::Director& director = engine::Director::getInstance();
    director.setAnimationInterval(1.0 / 60);
    setResolution();
    preloadSound();
    preloadPlist();
    director.runWithScene(Splash::createScene());
    OSHandler::onLaunch();
    return true;
}

void GameApplication::setResolution() {
    engine::Director& director = engine::Director::getInstance();
    director.setContentScaleFactor(2.0f);
    const engine::Size frame = director.getFrameSize();
    // Both sides must be large enough. A 640 × 1136 frame gets 320 × 568, while 640 × 960 and a
    // landscape 1136 × 640 get 320 × 480.
    if (frame.height >= 1136 && frame.width >= 640)
        director.setDesignResolutionSize(320, 568, engine::ResolutionPolicy::ShowAll);
    else
        director.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::ExactFit);
}

void GameApplication::preloadSound() {
    JukeBox* jukeBox = JukeBox::getInstance();
    jukeBox->preloadBGM(firstMusic);
    engine::AudioEngine::getInstance().preloadEffect(JukeBox::fileNameSE(firstEffect));
    jukeBox->setVolumeBGM(JukeBox::fullVolume);
    jukeBox->setVolumeSE(JukeBox::fullVolume);
}

void GameApplication::preloadPlist() {
    SpriteCacheCenter::getInstance()->registerPlist("object_images.plist");
    SpriteCacheCenter::getInstance()->registerPlist("item_images.plist");
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance().stopAnimation();
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // The exact comparison works because preloadSound sets this very constant; any other volume
    // means that a fade has changed it. Paused music can go on later, but music caught in a fade
    // is stopped so that it does not come back at a partial volume.
    if (audio.getMusicVolume() == JukeBox::fullVolume) {
        audio.pauseMusic();
        audio.pauseAllEffects();
    } else {
        audio.stopMusic();  // faded out or in the middle of a fade
    }
    OSHandler::onBackground();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance().startAnimation();
    OSHandler::onForeground();
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.resumeMusic();  // does nothing when the music was stopped
    audio.resumeAllEffects();
    OSHandler::showIntersticial(2);
}

}  // namespace Qv
