/*
 * Plays one music stream and many overlapping effects through SDL_mixer, caching decoded data by
 * resource name. A play call looks the name up, loads it on first use and hands it to the mixer;
 * for an effect, the channels_ entry at the chosen channel's index then records the new id and
 * gain. Later calls on an id search that table, so an id whose effect has ended or lost its
 * channel matches nothing and the call does nothing. Channel numbers index channels_ directly, so
 * it has to be resized together with the mixer's pool.
 */
#include "engine/backend/sdl/audio/SdlMixerAudioEngine.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int initialChannels = 16;
constexpr int maximumChannels = 64;

// Maps 0..1 to the mixer's 0..128, so 0.5 becomes 64. The input must not be negative: SDL_mixer
// takes a volume of -1 as a query and changes nothing.
int mixerVolume(float unit) { return static_cast<int>(std::lround(unit * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlMixerAudioEngine> SdlMixerAudioEngine::create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logInfo(std::string("audio: no audio device: ") + SDL_GetError());
        return nullptr;
    }
    // Missing MP3 support is only logged, because other formats can still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        logWarning("no-audio", std::string("audio: MP3 decoding unavailable: ") + Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logInfo(std::string("audio: cannot open the audio device: ") + Mix_GetError());
        // No engine object exists yet to clean up in its destructor, so the earlier steps are
        // undone here in reverse order.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudioEngine> engine(new SdlMixerAudioEngine());
    // The table takes its size from the count the mixer reports, not from the count requested.
    engine->channels_.resize(static_cast<size_t>(Mix_AllocateChannels(initialChannels)));
    engine->applyMusicVolume(engine->getMusicVolume());
    return engine;
}

SdlMixerAudioEngine::~SdlMixerAudioEngine() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Members are destroyed only after this body has run, so the caches are emptied by hand:
    // chunks and music must be freed before Mix_CloseAudio.
    effects_.clear();
    music_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioEngine::reportUnreadable(const std::string& file) {
    // The set is shared by music and effects: a name that failed as one is not tried as the other.
    if (unreadable_.insert(file).second)
        logWarning("bad-sound", "audio: cannot decode " + file + ": " + Mix_GetError());
}

Mix_Music* SdlMixerAudioEngine::music(const std::string& file) {
    if (auto found = music_.find(file); found != music_.end()) return found->second.get();
    if (unreadable_.contains(file)) return nullptr;
    std::string path = resolveSoundFile(file);
    // An unresolved name is not remembered, so the next call looks it up again.
    if (path.empty()) return nullptr;
    Mix_Music* loaded = Mix_LoadMUS(path.c_str());
    if (!loaded) {
        reportUnreadable(file);
        return nullptr;
    }
    music_[file].reset(loaded);
    return loaded;
}

Mix_Chunk* SdlMixerAudioEngine::effect(const std::string& file) {
    if (auto found = effects_.find(file); found != effects_.end()) return found->second.get();
    if (unreadable_.contains(file)) return nullptr;
    std::string path = resolveSoundFile(file);
    if (path.empty()) return nullptr;
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded) {
        reportUnreadable(file);
        return nullptr;
    }
    effects_[file].reset(loaded);
    return loaded;
}

void SdlMixerAudioEngine::preloadMusic(const std::string& file) { music(file); }

void SdlMixerAudioEngine::playMusic(const std::string& file, bool loop) {
    Mix_Music* loaded = music(file);
    if (!loaded) return;
    // For music the count is the number of plays, so 1 plays once; -1 repeats until halted.
    if (Mix_PlayMusic(loaded, loop ? -1 : 1) != 0)
        logWarning("bad-sound", "audio: cannot play " + file + ": " + Mix_GetError());
    else
        logPlay("music", file, loop);
}

void SdlMixerAudioEngine::stopMusic() { Mix_HaltMusic(); }

void SdlMixerAudioEngine::pauseMusic() { Mix_PauseMusic(); }

void SdlMixerAudioEngine::resumeMusic() { Mix_ResumeMusic(); }  // a halted music stays halted

bool SdlMixerAudioEngine::isMusicPlaying() const {
    // Paused music still counts as playing for Mix_PlayingMusic, hence the second test.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlMixerAudioEngine::applyMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

void SdlMixerAudioEngine::preloadEffect(const std::string& file) { effect(file); }

int SdlMixerAudioEngine::startOnFreeChannel(Mix_Chunk* chunk, bool loop) {
    // For channels the count is the number of extra repeats, so 0 plays once, unlike for music.
    int loops = loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, chunk, loops);
    // Doubling takes the pool from 16 to 32 to 64 channels, then the effect is given up. Resizing
    // keeps the entries of effects already playing.
    while (channel < 0 && static_cast<int>(channels_.size()) < maximumChannels) {
        int count = Mix_AllocateChannels(static_cast<int>(channels_.size()) * 2);
        channels_.resize(static_cast<size_t>(count));
        channel = Mix_PlayChannel(-1, chunk, loops);
    }
    return channel;
}

unsigned SdlMixerAudioEngine::playEffect(const std::string& file, bool loop, float pitch,
                                         float pan, float gain) {
    Mix_Chunk* chunk = effect(file);
    if (!chunk) return 0;
    int channel = startOnFreeChannel(chunk, loop);
    if (channel < 0) {
        logDebug("audio: every channel is busy, skipped " + file);
        return 0;
    }
    logPlay("effect", file, loop);
    unsigned id = nextEffectId_++;
    // Overwriting the entry retires the id that held this channel before. The gain must be stored
    // before applyChannelVolume reads it.
    channels_[static_cast<size_t>(channel)] = Channel{id, clampToUnit(gain)};
    applyChannelVolume(channel);
    // Full level on both sides at the centre; the far side falls off linearly towards the edge.
    float side = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
    // A pan of -0.5 gives left 255 and right 128 (127.5 rounded up).
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - side)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + side)));
    Mix_SetPanning(channel, left, right);
    return id;
}

int SdlMixerAudioEngine::channelOf(unsigned id) const {
    // 0 is the id in entries never used and the result of a failed playEffect, so it must not
    // match.
    if (id == 0) return -1;
    // Entries are not cleared when an effect ends, so Mix_Playing must confirm the match; it also
    // holds for a paused channel.
    for (size_t channel = 0; channel < channels_.size(); ++channel)
        if (channels_[channel].effectId == id && Mix_Playing(static_cast<int>(channel)))
            return static_cast<int>(channel);
    return -1;
}

void SdlMixerAudioEngine::pauseEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Pause(channel);
}

void SdlMixerAudioEngine::resumeEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0) Mix_Resume(channel);
}

void SdlMixerAudioEngine::stopEffect(unsigned id) {
    if (int channel = channelOf(id); channel >= 0) Mix_HaltChannel(channel);
}

void SdlMixerAudioEngine::pauseAllEffects() { Mix_Pause(-1); }

void SdlMixerAudioEngine::resumeAllEffects() { Mix_Resume(-1); }

void SdlMixerAudioEngine::stopAllEffects() { Mix_HaltChannel(-1); }

void SdlMixerAudioEngine::unloadEffect(const std::string& file) {
    auto found = effects_.find(file);
    if (found == effects_.end()) return;
    effects_.erase(found);  // freeing a chunk halts the channels playing it
}

void SdlMixerAudioEngine::applyChannelVolume(int channel) {
    float gain = channels_[static_cast<size_t>(channel)].gain;
    // Gain 0.5 at effects volume 0.5 gives 0.25, which is mixer volume 32.
    Mix_Volume(channel, mixerVolume(gain * getEffectsVolume()));
}

// Recomputes each channel from its stored gain, so repeated changes do not accumulate. The level
// comes from getEffectsVolume(), not the argument.
void SdlMixerAudioEngine::applyEffectsVolume(float) {
    for (size_t channel = 0; channel < channels_.size(); ++channel)
        applyChannelVolume(static_cast<int>(channel));
}

}  // namespace engine
