#include "engine/audio/RecordingAudioEngine.h"

#include <cstdio>

namespace engine {

namespace {

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string flag(bool value) { return value ? "1" : "0"; }

}  // namespace

void RecordingAudioEngine::record(std::string call) { calls_.push_back(std::move(call)); }

void RecordingAudioEngine::preloadMusic(const std::string& file) {
    record("preloadMusic " + file);
    if (!resolveSoundFile(file).empty()) preloadedMusic_.insert(file);
}

void RecordingAudioEngine::playMusic(const std::string& file, bool loop) {
    logPlay("music", file, loop);
    record("playMusic " + file + " loop=" + flag(loop));
    if (resolveSoundFile(file).empty()) return;
    musicFile_ = file;
    musicLoop_ = loop;
    musicState_ = MusicState::Playing;
}

void RecordingAudioEngine::stopMusic() {
    record("stopMusic");
    musicState_ = MusicState::Stopped;
}

void RecordingAudioEngine::pauseMusic() {
    record("pauseMusic");
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
}

void RecordingAudioEngine::resumeMusic() {
    record("resumeMusic");
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
}

bool RecordingAudioEngine::isMusicPlaying() const { return musicState_ == MusicState::Playing; }

void RecordingAudioEngine::applyMusicVolume(float volume) {
    record("setMusicVolume " + number(volume));
}

void RecordingAudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect " + file);
    if (!resolveSoundFile(file).empty()) preloadedEffects_.insert(file);
}

unsigned RecordingAudioEngine::playEffect(const std::string& file, bool loop, float pitch,
                                          float pan, float gain) {
    logPlay("effect", file, loop);
    record("playEffect " + file + " loop=" + flag(loop) + " pitch=" + number(pitch) +
           " pan=" + number(pan) + " gain=" + number(gain));
    if (resolveSoundFile(file).empty()) return 0;
    unsigned id = nextEffectId_++;
    effects_[id] = Effect{file, loop, pitch, pan, gain, false};
    return id;
}

void RecordingAudioEngine::setEffectsPaused(unsigned id, bool paused) {
    for (auto& [effectId, effect] : effects_)
        if (id == 0 || effectId == id) effect.paused = paused;
}

void RecordingAudioEngine::pauseEffect(unsigned id) {
    record("pauseEffect " + std::to_string(id));
    if (id != 0) setEffectsPaused(id, true);
}

void RecordingAudioEngine::resumeEffect(unsigned id) {
    record("resumeEffect " + std::to_string(id));
    if (id != 0) setEffectsPaused(id, false);
}

void RecordingAudioEngine::stopEffect(unsigned id) {
    record("stopEffect " + std::to_string(id));
    effects_.erase(id);
}

void RecordingAudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    setEffectsPaused(0, true);
}

void RecordingAudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    setEffectsPaused(0, false);
}

void RecordingAudioEngine::stopAllEffects() {
    record("stopAllEffects");
    effects_.clear();
}

void RecordingAudioEngine::unloadEffect(const std::string& file) {
    record("unloadEffect " + file);
    preloadedEffects_.erase(file);
    std::erase_if(effects_, [&file](const auto& entry) { return entry.second.file == file; });
}

void RecordingAudioEngine::applyEffectsVolume(float volume) {
    record("setEffectsVolume " + number(volume));
}

}  // namespace engine
