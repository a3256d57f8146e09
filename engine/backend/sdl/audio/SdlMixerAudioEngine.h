#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SDL_mixer.h>

#include "engine/audio/AudioEngine.h"

namespace engine {

// The audio engine on SDL2_mixer: one music stream and effects on mixer channels, with loop,
// pan and gain. Pitch is accepted and ignored: the mixer cannot resample one channel, and the
// game plays every effect at pitch 1. Files are resource names; loaded data is kept until the
// engine is destroyed (effects also until unloadEffect).
class SdlMixerAudioEngine : public AudioEngine {
public:
    // Opens the default audio device; null, after an info line in the log, when there is none
    // (the host then keeps the recording engine).
    static std::unique_ptr<SdlMixerAudioEngine> create();
    // Stops all sound, releases every loaded file and closes the device.
    ~SdlMixerAudioEngine() override;
    SdlMixerAudioEngine(const SdlMixerAudioEngine&) = delete;
    SdlMixerAudioEngine& operator=(const SdlMixerAudioEngine&) = delete;

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(const std::string& file) override;

    // True while the effect with this id is on a channel (playing or paused).
    bool isEffectActive(unsigned id) const { return channelOf(id) >= 0; }

protected:
    void applyMusicVolume(float volume) override;
    void applyEffectsVolume(float volume) override;

private:
    struct MusicDeleter {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    // The effect a mixer channel was last given and its gain.
    struct Channel {
        unsigned effectId = 0;
        float gain = 1.0f;
    };

    SdlMixerAudioEngine() = default;

    // The loaded music or effect for a resource name, loading it on first use; null after a
    // log line when the file is missing or cannot be decoded.
    Mix_Music* music(const std::string& file);
    Mix_Chunk* effect(const std::string& file);
    // Logs once per file that it exists but cannot be decoded.
    void reportUnreadable(const std::string& file);
    // The channel now holding the effect id, or -1.
    int channelOf(unsigned id) const;
    // Starts the chunk on a free channel, adding channels when all are busy; -1 when none.
    int startOnFreeChannel(Mix_Chunk* chunk, bool loop);
    void applyChannelVolume(int channel);

    std::map<std::string, std::unique_ptr<Mix_Music, MusicDeleter>> music_;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> effects_;
    std::set<std::string> unreadable_;
    std::vector<Channel> channels_;
    unsigned nextEffectId_ = 1;
};

}  // namespace engine
