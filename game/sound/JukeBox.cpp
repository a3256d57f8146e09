/*
 * Plays numbered music and effects through the audio engine and remembers the current and the last
 * stopped music, with 0 meaning none. A fade is a repeating timer on the caller's node: the start
 * call sets the volume and duration, and each step reads the volume back from the engine and moves
 * it. The last step cancels its timer before it runs the stored call-back.
 */
#include "game/sound/JukeBox.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Ref.h"
#include "game/app/GameApplication.h"

namespace Qv {

namespace {

constexpr const char* fadeInKey = "JukeBox.fadeIn";
constexpr const char* fadeOutKey = "JukeBox.fadeOut";
constexpr const char* repeatSEKey = "JukeBox.repeatSE";
constexpr float fadeOutInterval = 0.1f;
constexpr float fadeInInterval = 0.05f;
// The steps add up float rounding: a remainder below this share of a step counts as reached.
constexpr float roundingShare = 0.001f;

engine::AudioEngine& audio() { return engine::AudioEngine::getInstance(); }

}  // namespace

JukeBox* JukeBox::getInstance() {
    engine::RefPtr<JukeBox>& jukeBox = GameApplication::getSession().jukeBox;
    // The session's RefPtr keeps the autoreleased object alive.
    if (!jukeBox) jukeBox = engine::autoreleased(new JukeBox());
    return jukeBox.get();
}

void JukeBox::reset() {
    // Comes first, because stopBGM() copies the current number into backBGM, which is cleared
    // next.
    stopBGM();
    backBGM = 0;
    fadeCallback = nullptr;
    scheduleHolder = nullptr;
}

std::string JukeBox::fileNameBGM(unsigned int n) { return "bgm_" + std::to_string(n) + ".mp3"; }

std::string JukeBox::fileNameSE(unsigned int n) { return "se_" + std::to_string(n) + ".mp3"; }

void JukeBox::playSE(unsigned int n) { audio().playEffect(fileNameSE(n), false, 1.0f, 0.0f, 1.0f); }

void JukeBox::playBGM(unsigned int n) {
    if (n == currentBGM) return;
    currentBGM = n;
    audio().playMusic(fileNameBGM(n), true);
}

void JukeBox::playBackBGM() {
    if (backBGM == 0) return;
    currentBGM = backBGM;
    audio().playMusic(fileNameBGM(currentBGM), true);
}

void JukeBox::stopBGM() {
    // Must be saved before currentBGM is zeroed.
    backBGM = currentBGM;
    currentBGM = 0;
    audio().stopMusic();
}

void JukeBox::pause() {
    audio().pauseMusic();
    audio().pauseAllEffects();
}

void JukeBox::resume() {
    audio().resumeAllEffects();
    audio().resumeMusic();
}

void JukeBox::stopSE() { audio().stopAllEffects(); }

void JukeBox::preloadBGM(unsigned int n) { audio().preloadMusic(fileNameBGM(n)); }

void JukeBox::preloadSE(unsigned int n) { audio().preloadMusic(fileNameSE(n)); }

void JukeBox::setVolumeBGM(float volume) { audio().setMusicVolume(volume); }

void JukeBox::setVolumeSE(float volume) { audio().setEffectsVolume(volume); }

void JukeBox::repeatSE(engine::Node* node, unsigned int n, float interval) {
    if (!node) return;
    scheduleHolder = node;
    scheduleHolder->unschedule(repeatSEKey);
    repeatSENumber = n;
    // The number is read at each tick, so a later repeatSE call changes what a timer still running
    // on another node plays.
    scheduleHolder->schedule([this](float) { playSE(repeatSENumber); }, interval, repeatSEKey);
}

void JukeBox::takeFadeHolder(engine::Node* node) {
    scheduleHolder = node;
    // Both timers go, since a fade in and a fade out on one node would pull the volume against
    // each other.
    scheduleHolder->unschedule(fadeInKey);
    scheduleHolder->unschedule(fadeOutKey);
}

void JukeBox::finishFade() {
    if (!fadeCallback) return;
    // Emptied before it runs: the call-back may start the next fade with a call-back of its own.
    std::function<void()> callback = std::move(fadeCallback);
    fadeCallback = nullptr;
    callback();
}

void JukeBox::fadeOutBGM(engine::Node* node, float seconds) {
    if (!node) return;
    takeFadeHolder(node);
    setVolumeBGM(fullVolume);
    fadeDuration = seconds;
    scheduleHolder->schedule([this, node](float) { fadeOutStep(node); }, fadeOutInterval,
                             fadeOutKey);
}

void JukeBox::fadeOutBGM(engine::Node* node, float seconds, std::function<void()> callback) {
    fadeCallback = std::move(callback);
    fadeOutBGM(node, seconds);
}

// A fade of 1 second gives 0.5 / (1 / 0.05) = 0.025 per step, so full volume takes 20 steps.
float JukeBox::fadeStepVolume() const {
    // A fade of no length (or of a negative one) ends at its first step.
    return fadeDuration > 0 ? fullVolume / (fadeDuration / fadeStepDuration) : fullVolume;
}

void JukeBox::fadeOutStep(engine::Node* holder) {
    const float step = fadeStepVolume();
    const float volume = audio().getMusicVolume() - step;
    // With a step of 0.025, a remainder up to 0.000025 counts as silence, sparing an extra step
    // caused by rounding.
    if (volume > step * roundingShare) {
        setVolumeBGM(volume);
        return;
    }
    // Uses the node captured by the timer, because scheduleHolder may have been changed by a later
    // request.
    holder->unschedule(fadeOutKey);
    backBGM = currentBGM;
    currentBGM = 0;
    audio().stopMusic();
    // Restored only after the stop, so the old music is not heard again and the next one starts at
    // full volume.
    setVolumeBGM(fullVolume);
    finishFade();
}

void JukeBox::fadeInBGM(engine::Node* node, unsigned int n, float seconds) {
    if (!node || n == currentBGM) return;
    currentBGM = n;
    takeFadeHolder(node);
    setVolumeBGM(0);
    fadeDuration = seconds;
    scheduleHolder->schedule([this, node](float) { fadeInStep(node); }, fadeInInterval, fadeInKey);
}

void JukeBox::fadeInBGM(engine::Node* node, unsigned int n, float seconds,
                        std::function<void()> callback) {
    fadeCallback = std::move(callback);
    fadeInBGM(node, n, seconds);
}

void JukeBox::fadeInStep(engine::Node* holder) {
    const float step = fadeStepVolume();
    const float volume = audio().getMusicVolume() + step;
    // Mirrors the fade out: a volume within a thousandth of a step of full ends the fade, and full
    // is then set exactly.
    if (volume < fullVolume - step * roundingShare) {
        setVolumeBGM(volume);
        return;
    }
    holder->unschedule(fadeInKey);
    setVolumeBGM(fullVolume);
    finishFade();
}

}  // namespace Qv
