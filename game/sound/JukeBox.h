#pragma once

#include <functional>
#include <string>

#include "engine/nodes/Node.h"
#include "game/app/GameEventSoundDelegate.h"

namespace Qv {

// The game's one sound player: music and effects by number, the music that played before the
// last stop (the back music), and fades in small timed steps run by the scheduler of a node the
// caller passes in. It is a node only to be reference counted; it is never added to a scene.
class JukeBox : public engine::Node, public GameEventSoundDelegate {
public:
    // The volume the music plays at when not faded; the application sets both volumes to it.
    static constexpr float fullVolume = 0.5f;

    // The game session's player, created on first use and kept for the life of the session.
    static JukeBox* getInstance();

    // The file of music n, "bgm_<n>.mp3".
    static std::string fileNameBGM(unsigned int n);
    // The file of effect n, "se_<n>.mp3".
    static std::string fileNameSE(unsigned int n);

    // Plays effect n once at gain 1; effects may overlap.
    void playSE(unsigned int n) override;
    // Does nothing when n is already the current music.
    void playBGM(unsigned int n) override;
    // Plays the back music again, if there is one; it stays the back music.
    void playBackBGM() override;
    // Pauses the music, then every effect.
    void pause() override;
    // Resumes every effect, then the music.
    void resume() override;
    // Records n as the current music and raises the volume from 0 to full; it does not start the
    // file. Nothing happens when n is already the current music.
    void fadeInBGM(engine::Node* node, unsigned int n, float seconds) override;
    // Lowers the volume from full to 0, then stops the music and restores the volume. Each step
    // lowers by a share meant for steps of fadeStepDuration while the steps come every 0.1 s, so
    // the fade lasts twice `seconds`.
    void fadeOutBGM(engine::Node* node, float seconds) override;
    // Plays effect n every `interval` seconds on the node's scheduler, replacing its earlier
    // repetition, until the node stops.
    void repeatSE(engine::Node* node, unsigned int n, float interval) override;
    // Stops the music, which becomes the back music.
    void stopBGM() override;
    // Stops every effect.
    void stopSE() override;

    // fadeInBGM that first makes `callback` the call-back run once at the end of a fade.
    void fadeInBGM(engine::Node* node, unsigned int n, float seconds,
                   std::function<void()> callback);
    // fadeOutBGM that first makes `callback` the call-back run once at the end of a fade.
    void fadeOutBGM(engine::Node* node, float seconds, std::function<void()> callback);

    // Loads music n ahead of its first play.
    void preloadBGM(unsigned int n);
    // Loads effect n ahead of its first play (through the music preload).
    void preloadSE(unsigned int n);
    // Sets the music volume.
    void setVolumeBGM(float volume);
    // Sets the effects volume.
    void setVolumeSE(float volume);

    // Stops the music and forgets it and the back music; cancels the fade call-back. The game
    // session's reset runs it.
    void reset();
    unsigned int getCurrentBGM() const { return currentBGM; }
    unsigned int getBackBGM() const { return backBGM; }

private:
    JukeBox() = default;
    // Makes node the schedule holder and cancels its fade timers.
    void takeFadeHolder(engine::Node* node);
    // The volume one fade step adds or removes.
    float fadeStepVolume() const;
    void fadeOutStep(engine::Node* holder);
    void fadeInStep(engine::Node* holder);
    // Runs the stored fade call-back once, if any.
    void finishFade();

    unsigned int currentBGM = 0;
    unsigned int backBGM = 0;
    unsigned int repeatSENumber = 0;

    // The node whose scheduler runs the timers of the last fade or repeat request. Not owned:
    // only used while that request is being set up.
    engine::Node* scheduleHolder = nullptr;
    float fadeDuration = 0.1f;
    std::function<void()> fadeCallback;
    // The share of a fade one step makes is computed for steps of this length.
    static constexpr float fadeStepDuration = 0.05f;
};

}  // namespace Qv
