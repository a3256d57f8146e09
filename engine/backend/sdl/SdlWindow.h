#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/FrameFit.h"
#include "engine/backend/sdl/FramePixels.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/render/DrawList.h"

namespace engine {

// The device the frames are shown on. Every frame is painted into a render target of exactly
// the frame size; a window shows it scaled to fit, aspect kept, with black borders. Headless, the
// same target is painted with the software renderer of SDL's offscreen video driver and no
// window is shown, so that read-back frames are what a player would see.
class SdlWindow {
public:
    struct Options {
        int frameWidth = 640;
        int frameHeight = 960;
        bool headless = false;
        std::string title = "kelvaro2";
        // Initial window size; 0 fits the frame on the display (never larger than the frame).
        int windowWidth = 0;
        int windowHeight = 0;
    };

    // Opens the window (or the headless target); null on failure, with the reason stored in
    // `failure` when given, else logged. A window needs a display: SDL's drivers that show
    // nothing (offscreen, dummy) open one only when SDL_VIDEODRIVER names them.
    static std::unique_ptr<SdlWindow> create(const Options& options, std::string* failure = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Paints a draw list into the frame.
    void drawFrame(const DrawList& list);
    // Shows the frame in the window and waits for vertical sync when the display offers it;
    // does nothing headless.
    void present();
    // Switches between a window and the whole display; does nothing headless.
    void toggleFullscreen();
    // The frame as painted so far.
    FramePixels readFrame();

    // How the frame sits in the window, in the window coordinates of mouse events.
    FrameFit getWindowFit() const;
    int getFrameWidth() const { return frameWidth_; }
    int getFrameHeight() const { return frameHeight_; }
    bool isHeadless() const { return headless_; }
    // SDL's renderer, for drawing past the engine (benchmarks, tests).
    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    // The render target the frames are painted into; it stays the current target.
    SDL_Texture* getFrameTarget() const { return frameTarget_; }
    // The painter of draw lists, with its texture cache.
    const SdlRenderer& getRenderer() const { return *painter_; }

private:
    explicit SdlWindow(const Options& options);
    bool open(const Options& options);
    bool openHeadless(const std::string& title);
    bool openWindowed(const Options& options);

    int frameWidth_;
    int frameHeight_;
    bool headless_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frameTarget_ = nullptr;
    std::unique_ptr<SdlRenderer> painter_;
};

}  // namespace engine
