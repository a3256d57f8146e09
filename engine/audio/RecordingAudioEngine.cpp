/*
 * Imitates a sound device by keeping state only. Each operation first adds a line to the call
 * list; those that load or start a file then pass it through one check that finds the file, looks
 * at its first bytes and remembers the verdict. Only a usable file changes the music state, the
 * preloaded sets or the map of running effects. Volumes are recorded but do not alter the stored
 * effects.
 */
#include "engine/audio/RecordingAudioEngine.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::string number(float value) {
    char text[32];
    // %g drops trailing zeros and keeps six significant digits, so 1.0f becomes "1" and 0.1f
    // becomes "0.1".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

std::string flag(bool value) { return value ? "1" : "0"; }

// Whether `bytes` start an MPEG audio frame: the sync bits, a known version, layer, bit rate
// and sample rate.
bool mpegFrameAt(const std::vector<uint8_t>& bytes, size_t at) {
    // The header takes four bytes; this also covers a tag whose stated length runs past the end of
    // the file.
    if (at + 4 > bytes.size()) return false;
    const uint8_t b1 = bytes[at + 1], b2 = bytes[at + 2];
    // The masks turn away reserved version, layer and sample rate values and the first and last
    // bit rate indexes. FF FB 90 00 passes; FF FB F0 00 fails on its bit rate.
    return bytes[at] == 0xFF && (b1 & 0xE0) == 0xE0 && (b1 & 0x18) != 0x08 && (b1 & 0x06) != 0 &&
           (b2 & 0xF0) != 0xF0 && (b2 & 0xF0) != 0 && (b2 & 0x0C) != 0x0C;
}

// Why the sound file's bytes cannot be decoded, or "" when they start as an MP3, Ogg or WAV
// stream does.
std::string undecodableReason(const std::optional<std::vector<uint8_t>>& data) {
    if (!data) return "cannot be read";
    const std::vector<uint8_t>& bytes = *data;
    auto startsWith = [&bytes](size_t at, const char* magic) {
        const std::string text(magic);
        return bytes.size() >= at + text.size() && std::equal(text.begin(), text.end(), bytes.begin() + static_cast<long>(at));
    };
    // RIFF heads other formats too, so the type at byte 8 has to match as well.
    if (startsWith(0, "OggS") || (startsWith(0, "RIFF") && startsWith(8, "WAVE"))) return "";
    size_t frame = 0;
    // Each length byte carries seven bits and the total leaves out the ten-byte header: 00 00 02
    // 01 means 257, so the frame is expected at 267.
    if (startsWith(0, "ID3") && bytes.size() >= 10)  // a tag of a syncsafe length comes first
        frame = 10 + ((bytes[6] & 0x7Fu) << 21 | (bytes[7] & 0x7Fu) << 14 | (bytes[8] & 0x7Fu) << 7 | (bytes[9] & 0x7Fu));
    return mpegFrameAt(bytes, frame) ? "" : "neither an MP3, Ogg nor WAV stream";
}

}  // namespace

bool RecordingAudioEngine::usable(const std::string& file) {
    const std::string path = resolveSoundFile(file);
    // A missing file is not put in the cache, so it is looked up again next time and works once it
    // exists.
    if (path.empty()) return false;
    auto checked = decodable_.find(path);
    if (checked == decodable_.end()) {
        const std::string reason = undecodableReason(FileUtils::getInstance().getDataFromFile(path));
        if (!reason.empty()) logWarning("bad-sound", "audio: cannot decode " + file + ": " + reason);
        checked = decodable_.emplace(path, reason.empty()).first;
    }
    return checked->second;
}

void RecordingAudioEngine::record(std::string call) { calls_.push_back(std::move(call)); }

void RecordingAudioEngine::preloadMusic(const std::string& file) {
    // Recorded before the check, so calls with unusable files appear in the list too.
    record("preloadMusic " + file);
    if (usable(file)) preloadedMusic_.insert(file);
}

void RecordingAudioEngine::playMusic(const std::string& file, bool loop) {
    record("playMusic " + file + " loop=" + flag(loop));
    if (!usable(file)) return;
    logPlay("music", file, loop);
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
    // Stopped music must not become paused, or resumeMusic would start it again.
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
    if (usable(file)) preloadedEffects_.insert(file);
}

unsigned RecordingAudioEngine::playEffect(const std::string& file, bool loop, float pitch,
                                          float pan, float gain) {
    record("playEffect " + file + " loop=" + flag(loop) + " pitch=" + number(pitch) +
           " pan=" + number(pan) + " gain=" + number(gain));
    if (!usable(file)) return 0;
    logPlay("effect", file, loop);
    // Ids count up from 1, which leaves 0 to report a failed play and to mean all effects in
    // setEffectsPaused.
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
    // An id of 0, as a failed play returns, would otherwise pause every effect.
    if (id != 0) setEffectsPaused(id, true);
}

void RecordingAudioEngine::resumeEffect(unsigned id) {
    record("resumeEffect " + std::to_string(id));
    if (id != 0) setEffectsPaused(id, false);
}

void RecordingAudioEngine::stopEffect(unsigned id) {
    record("stopEffect " + std::to_string(id));
    // Erasing an id that is not in the map does nothing.
    effects_.erase(id);
}

void RecordingAudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    // Marks only the effects present now; one started later begins unpaused.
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
    // Compares the name as given to playEffect, not the resolved path, so both calls must spell it
    // alike.
    std::erase_if(effects_, [&file](const auto& entry) { return entry.second.file == file; });
}

void RecordingAudioEngine::applyEffectsVolume(float volume) {
    record("setEffectsVolume " + number(volume));
}

}  // namespace engine
