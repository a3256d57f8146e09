/*
 * Holds the process-wide audio engine and the work its implementations share. A volume is clamped
 * and stored here before the implementation's hook applies it, while file lookup and play logging
 * are helpers for the implementations to call. If nothing was installed, the first access creates
 * a recording engine.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Never destroyed, like the other process-wide services; the host replaces it to shut down.
std::unique_ptr<AudioEngine>& installed() {
    static auto* slot = new std::unique_ptr<AudioEngine>();
    return *slot;
}

}  // namespace

AudioEngine& AudioEngine::getInstance() {
    auto& slot = installed();
    if (!slot) slot = std::make_unique<RecordingAudioEngine>();
    return *slot;
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    auto& slot = installed();
    slot = engine ? std::move(engine) : std::make_unique<RecordingAudioEngine>();
}

void AudioEngine::setMusicVolume(float volume) {
    // Stored before the hook runs, so the getter already gives the new volume there.
    musicVolume_ = clampToUnit(volume);
    applyMusicVolume(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampToUnit(volume);
    applyEffectsVolume(effectsVolume_);
}

float AudioEngine::clampToUnit(float value) {
    // Every comparison with NaN is false, so testing for >= 0 sends it to the 0 branch; 1.5 gives
    // 1.
    return value >= 0.0f ? std::min(value, 1.0f) : 0.0f;  // NaN becomes 0
}

std::string AudioEngine::resolveSoundFile(const std::string& file) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) Log::missingFile(file);
    return path;
}

void AudioEngine::logPlay(const std::string& what, const std::string& file, bool loop) {
    Log::event("sound", what + " " + file + (loop ? " (loop)" : ""),
               ValueMap{{"what", Value(what)}, {"file", Value(file)}, {"loop", Value(loop)}});
}

}  // namespace engine
