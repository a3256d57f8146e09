#pragma once

#include <memory>
#include <string>

namespace engine {

// Background music and sound effects, named by resource file. One implementation is installed
// for the process; the game reaches it through getInstance(). Main thread only.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The installed engine; a RecordingAudioEngine until the host installs another.
    static AudioEngine& getInstance();
    // Replaces the installed engine (the previous one is destroyed); null installs a fresh
    // RecordingAudioEngine.
    static void setInstance(std::unique_ptr<AudioEngine> engine);

    // Loads a music file ahead of its first play.
    virtual void preloadMusic(const std::string& file) = 0;
    // Starts a music file from its beginning, replacing the current one; loops when asked.
    virtual void playMusic(const std::string& file, bool loop) = 0;
    // Stops the music; its data stays loaded, and resuming a stopped music does nothing.
    virtual void stopMusic() = 0;
    // Pauses the music where it is.
    virtual void pauseMusic() = 0;
    // Continues a paused music; does nothing when the music is stopped.
    virtual void resumeMusic() = 0;
    // True while music is started, not paused and not finished.
    virtual bool isMusicPlaying() const = 0;
    // Sets the music volume, clamped to 0..1 (NaN gives 0); a value inside the range is kept
    // exactly as given.
    void setMusicVolume(float volume);
    // The music volume last set (1 at start).
    float getMusicVolume() const { return musicVolume_; }

    // Loads an effect file ahead of its first play.
    virtual void preloadEffect(const std::string& file) = 0;
    // Starts an effect (pitch 1 = unchanged, pan -1 left .. 1 right, gain 0..1) and returns its
    // id, or 0 when nothing could be played.
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                                float gain) = 0;
    // Pauses, resumes or stops one effect by id; ids of finished effects are ignored.
    virtual void pauseEffect(unsigned id) = 0;
    virtual void resumeEffect(unsigned id) = 0;
    virtual void stopEffect(unsigned id) = 0;
    // Pauses, resumes or stops every effect.
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    // Stops the effects playing the file and releases its data.
    virtual void unloadEffect(const std::string& file) = 0;
    // Sets the volume of every effect, clamped to 0..1; an effect sounds at gain × this volume.
    void setEffectsVolume(float volume);
    // The effects volume last set (1 at start).
    float getEffectsVolume() const { return effectsVolume_; }

protected:
    // Records in the run log (kind "sound") that a music or an effect starts.
    static void logPlay(const std::string& what, const std::string& file, bool loop);
    // The full path of a sound resource; "" after logging `missing file: NAME` (once per name).
    static std::string resolveSoundFile(const std::string& file);
    // The value limited to 0..1; NaN gives 0.
    static float clampToUnit(float value);
    // Called after the stored music volume has changed.
    virtual void applyMusicVolume(float volume) = 0;
    // Called after the stored effects volume has changed.
    virtual void applyEffectsVolume(float volume) = 0;

private:
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
