#pragma once

namespace engine {

// The game's application object: the host calls it at launch and when the application goes
// to the background and comes back (the director does not). One exists at a time.
class Application {
public:
    // Makes this the application object getInstance() returns.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application object that exists, or null.
    static Application* getInstance();

    // Called once the host is ready: set up the director and run the first scene. False
    // stops the host.
    virtual bool applicationDidFinishLaunching() = 0;
    // Called when the application goes to the background.
    virtual void applicationDidEnterBackground() = 0;
    // Called when the application comes back to the foreground.
    virtual void applicationWillEnterForeground() = 0;
    // Called once before the host ends the game, while the scenes still exist.
    virtual void applicationWillTerminate() {}
};

}  // namespace engine
