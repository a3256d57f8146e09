#pragma once

#include "engine/director/Application.h"
#include "game/app/GameSession.h"

namespace Qv {

// The game's application object: sets the director up at launch and shows the splash, and
// pauses or stops the sound when the application leaves the screen.
class GameApplication : public engine::Application {
public:
    // The director's settings, the sounds, the atlases, the splash and the bridge, in that order.
    bool applicationDidFinishLaunching() override;
    // Stops the frames, pauses the sound (stops the music while it is faded) and tells the bridge.
    void applicationDidEnterBackground() override;
    // Starts the frames, tells the bridge, resumes the sound and requests an interstitial.
    void applicationWillEnterForeground() override;
    // Resets the game session, so that a host that starts the game again in the same process
    // starts it afresh.
    void applicationWillTerminate() override;

    // The game session: the one owner of the game-wide state, for the life of the process.
    static GameSession& getSession();

    // Content scale 2 and the design resolution for the device frame: 320 × 568 shown whole on
    // frames of at least 640 × 1136 pixels, otherwise 320 × 480 stretched to the frame.
    void setResolution();
    // Preloads the first music and effect and sets both volumes to full.
    void preloadSound();
    // Registers the object and item atlases.
    void preloadPlist();
};

}  // namespace Qv
