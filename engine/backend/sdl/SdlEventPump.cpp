/*
 * Hands pending events to the translator, asking for the window's placement anew for each one,
 * since an F11 release earlier in the same loop may have resized it.
 */
#include "engine/backend/sdl/SdlEventPump.h"

namespace engine {

SdlEventPump::SdlEventPump(SdlWindow& window) : window_(window) {}

std::vector<InputEvent> SdlEventPump::poll() {
    std::vector<InputEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_F11)
            window_.toggleFullscreen();
        else
            translator_.translate(event, window_.getWindowFit(), events);
    }
    return events;
}

}  // namespace engine
