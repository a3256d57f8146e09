#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

// An audio engine without a device: it keeps the state a real one would have and a list of every
// call, for tests and for hosts without sound. Files are checked like the real engine does: a
// missing one logs `missing file: NAME`, one whose bytes are no sound stream logs its name once,
// and either changes nothing.
class RecordingAudioEngine : public AudioEngine {
public:
    // One effect that was started and not stopped. There is no clock, so effects that do not
    // loop stay here until they are stopped.
    struct Effect {
        std::string file;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        bool paused = false;
    };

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

    // The music last started ("" before any), whether it is still started (playing or paused),
    // paused, and looping.
    const std::string& getMusicFile() const { return musicFile_; }
    bool isMusicStarted() const { return musicState_ != MusicState::Stopped; }
    bool isMusicPaused() const { return musicState_ == MusicState::Paused; }
    bool isMusicLooping() const { return musicLoop_; }
    // True when the file exists and was preloaded as music, or as an effect.
    bool isMusicPreloaded(const std::string& file) const { return preloadedMusic_.contains(file); }
    bool isEffectPreloaded(const std::string& file) const {
        return preloadedEffects_.contains(file);
    }
    // The started effects by id.
    const std::map<unsigned, Effect>& getEffects() const { return effects_; }

    // Every call in order, one line each: the operation name followed by its arguments, for
    // example "playMusic bgm_4.mp3 loop=1", "setMusicVolume 0.5",
    // "playEffect se_12.mp3 loop=0 pitch=1 pan=0 gain=1", "stopEffect 3", "pauseAllEffects".
    const std::vector<std::string>& getCalls() const { return calls_; }
    // Forgets the calls recorded so far (the state stays).
    void clearCalls() { calls_.clear(); }

protected:
    void applyMusicVolume(float volume) override;
    void applyEffectsVolume(float volume) override;

private:
    enum class MusicState { Stopped, Playing, Paused };

    void record(std::string call);
    // Whether the file exists and holds a sound stream (checked once per file, logged).
    bool usable(const std::string& file);
    // Sets the paused flag of one effect (id) or of all of them (id 0).
    void setEffectsPaused(unsigned id, bool paused);

    std::string musicFile_;
    MusicState musicState_ = MusicState::Stopped;
    bool musicLoop_ = false;
    std::set<std::string> preloadedMusic_;
    std::set<std::string> preloadedEffects_;
    std::map<unsigned, Effect> effects_;
    unsigned nextEffectId_ = 1;
    std::vector<std::string> calls_;
    std::map<std::string, bool> decodable_;  // by path
};

}  // namespace engine
