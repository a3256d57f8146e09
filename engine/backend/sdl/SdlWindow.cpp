/*
 * Opens a visible window or a hidden headless one and keeps the frame in a texture of fixed size.
 * That texture stays the render target between calls: drawing paints into it and reading back
 * reads from it, while presenting switches to the window, copies the frame there scaled, and
 * switches back. Creation joins construction and opening, and takes the reason for a failure from
 * SDL's error text. The window's placement of the frame serves to map window positions to frame
 * pixels.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The share of the display's usable area a new window may take.
constexpr float kDisplayShare = 0.9f;

SDL_Point initialWindowSize(const SdlWindow::Options& options) {
    if (options.windowWidth > 0 && options.windowHeight > 0)
        return {options.windowWidth, options.windowHeight};
    // The frame size stands in when the display cannot be asked.
    SDL_Rect usable{0, 0, options.frameWidth, options.frameHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    const FrameFit fit(static_cast<int>(usable.w * kDisplayShare),
                       static_cast<int>(usable.h * kDisplayShare), options.frameWidth,
                       options.frameHeight);
    // Only shrinks: a 1000 by 500 frame that fits at 800 wide gives scale 0.8 and a window of 800
    // by 400, while a small frame keeps its own size.
    const float scale = std::min(1.0f, fit.getFrameRect().w / options.frameWidth);
    return {std::max(1, static_cast<int>(options.frameWidth * scale)),
            std::max(1, static_cast<int>(options.frameHeight * scale))};
}

// SDL falls back to drivers that show nothing when no display is reachable; those count only
// when asked for by name.
bool showsOnADisplay(const char* driver) {
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && name == asked;
}

// A graphics device the display's OpenGL can draw with; without one (a virtual X server, a
// machine without a GPU) OpenGL is a software emulation.
bool hasGraphicsDevice() {
#if defined(__linux__)
    std::error_code ignored;
    // The error code keeps a missing directory from throwing; the loop then has nothing to visit.
    // Searching backwards from position 0 tests for a prefix, as in renderD128.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ignored))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const Options& options, std::string* failure) {
    // Owned before opening, so the destructor releases whatever a half-finished open has created.
    std::unique_ptr<SdlWindow> window(new SdlWindow(options));
    if (!window->open(options)) {
        // Copied before the window is destroyed, whose SDL calls could replace the text.
        const std::string reason = SDL_GetError();
        if (failure)
            *failure = reason;
        else
            logError("no-display", "cannot open the display: " + reason);
        return nullptr;
    }
    return window;
}

SdlWindow::SdlWindow(const Options& options)
    : frameWidth_(options.frameWidth), frameHeight_(options.frameHeight),
      headless_(options.headless) {}

bool SdlWindow::open(const Options& options) {
    if (frameWidth_ <= 0 || frameHeight_ <= 0) {
        SDL_SetError("frame size %dx%d has no pixels", frameWidth_, frameHeight_);
        return false;
    }
    if (!(headless_ ? openHeadless(options.title) : openWindowed(options))) return false;
    frameTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_TARGET, frameWidth_, frameHeight_);
    if (!frameTarget_ || SDL_SetRenderTarget(renderer_, frameTarget_) != 0) return false;
    SDL_SetTextureScaleMode(frameTarget_, SDL_ScaleModeLinear);
    painter_ = std::make_unique<SdlRenderer>(renderer_);
    return true;
}

bool SdlWindow::openHeadless(const std::string& title) {
    // The offscreen driver, the software renderer and the window's own surface (so that no GL
    // driver is loaded) win over the environment, for this window only.
    const char* const hints[][2] = {{SDL_HINT_VIDEODRIVER, "offscreen"},
                                    {SDL_HINT_RENDER_DRIVER, "software"},
                                    {SDL_HINT_FRAMEBUFFER_ACCELERATION, "0"}};
    for (const auto& [name, value] : hints) SDL_SetHintWithPriority(name, value, SDL_HINT_OVERRIDE);
    // Remembered so that the destructor quits the subsystem only if this window started it.
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (videoStarted_)
        window_ = SDL_CreateWindow(title.c_str(), 0, 0, frameWidth_, frameHeight_,
                                   SDL_WINDOW_HIDDEN);
    if (window_)
        renderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    // Runs after a failure too, so that a window opened later sees the environment's settings
    // again.
    for (const auto& [name, value] : hints) SDL_ResetHint(name);
    return renderer_ != nullptr;
}

bool SdlWindow::openWindowed(const Options& options) {
#if defined(__linux__)
    // Without a display server named in the environment, SDL's probing only prints noise.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        SDL_SetError("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return false;
    }
#endif
    videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!videoStarted_) return false;
    if (!showsOnADisplay(SDL_GetCurrentVideoDriver())) {
        SDL_SetError("no video driver shows windows here, SDL fell back to %s", SDL_GetCurrentVideoDriver());
        return false;
    }
    // Asks for the display's bounds, so video must be running by now.
    const SDL_Point size = initialWindowSize(options);
    // Without a graphics device, OpenGL would be emulated on the processor at a large cost in
    // memory; SDL's own software renderer draws the same frames with a fraction of it.
    const bool software = !hasGraphicsDevice() && !SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (software) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, size.x, size.y, SDL_WINDOW_RESIZABLE);
    // Up to three attempts follow, each only while there is no renderer yet: software, accelerated
    // with vertical sync, then whatever driver supports target textures, which the frame itself
    // needs.
    if (window_ && software)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (window_ && !renderer_)
        renderer_ = SDL_CreateRenderer(
            window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE);
    if (software) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return renderer_ != nullptr;
}

SdlWindow::~SdlWindow() {
    painter_.reset();  // its textures belong to the renderer
    // The rest goes in reverse order of creation; each step is guarded because opening can stop
    // before any of them.
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::drawFrame(const DrawList& list) { painter_->paint(list); }

void SdlWindow::present() {
    if (headless_) return;
    int outputWidth = 0;
    int outputHeight = 0;
    // Must come before the size query, which reports the target's size while one is set.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    const SDL_FRect destination =
        FrameFit(outputWidth, outputHeight, frameWidth_, frameHeight_).getFrameRect();
    // Black shows as borders where the window's proportions differ from the frame's.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopyF(renderer_, frameTarget_, nullptr, &destination);
    SDL_RenderPresent(renderer_);
    // Without this the next drawFrame would paint on the window instead of the frame texture.
    SDL_SetRenderTarget(renderer_, frameTarget_);
}

void SdlWindow::toggleFullscreen() {
    if (headless_) return;
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test also recognises the mode set
    // below.
    const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        logWarning("no-display", std::string("cannot switch fullscreen: ") + SDL_GetError());
}

FramePixels SdlWindow::readFrame() {
    // The factors are widened before multiplying, so large frames do not overflow int. The
    // zero-filled buffer keeps its full size, and is returned even when reading fails.
    std::vector<uint8_t> rgba(static_cast<size_t>(frameWidth_) * static_cast<size_t>(frameHeight_) *
                              4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                             frameWidth_ * 4) != 0)
        logError("no-display", std::string("cannot read the frame back: ") + SDL_GetError());
    return FramePixels(frameWidth_, frameHeight_, std::move(rgba));
}

FrameFit SdlWindow::getWindowFit() const {
    int width = 0;
    int height = 0;
    // Window units match the mouse coordinates that the result is used for; present needs the
    // renderer's output pixels instead.
    SDL_GetWindowSize(window_, &width, &height);
    return FrameFit(width, height, frameWidth_, frameHeight_);
}

}  // namespace engine
