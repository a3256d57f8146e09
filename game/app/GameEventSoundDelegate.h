#pragma once

namespace engine {
class Node;
}

namespace Qv {

// What scripts ask of the sound player; music and effects are chosen by number.
class GameEventSoundDelegate {
public:
    virtual ~GameEventSoundDelegate() = default;

    // Plays effect n once.
    virtual void playSE(unsigned int n) = 0;
    // Plays music n, looping.
    virtual void playBGM(unsigned int n) = 0;
    // Plays again the music that played before the current one.
    virtual void playBackBGM() = 0;
    // Pauses the music.
    virtual void pause() = 0;
    // Resumes the paused music.
    virtual void resume() = 0;
    // Starts music n and raises its volume over the given time; `node` runs the fade.
    virtual void fadeInBGM(engine::Node* node, unsigned int n, float seconds) = 0;
    // Lowers the music's volume over the given time, then stops it; `node` runs the fade.
    virtual void fadeOutBGM(engine::Node* node, float seconds) = 0;
    // Plays effect n again and again at an interval; `node` runs the repetition.
    virtual void repeatSE(engine::Node* node, unsigned int n, float interval) = 0;
    // Stops the music.
    virtual void stopBGM() = 0;
    // Stops every effect.
    virtual void stopSE() = 0;
};

}  // namespace Qv
