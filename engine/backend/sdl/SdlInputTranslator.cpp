/*
 * Keeps a small state machine over SDL's events so that the engine sees well-paired input. Mouse
 * events pass through touch, which records the position and whether a touch is down; window events
 * may cancel that touch, pair background with foreground, or quit. Later events are judged against
 * this state, and those that do not fit it add nothing.
 */
#include "engine/backend/sdl/SdlInputTranslator.h"

namespace engine {

void SdlInputTranslator::translate(const SDL_Event& event, const FrameFit& fit,
                                   std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && !touching_)
                touch(InputEvent::Type::TouchBegan,
                      fit.frameFromWindow(static_cast<float>(event.button.x),
                                          static_cast<float>(event.button.y)),
                      out);
            break;
        case SDL_MOUSEMOTION:
            // Motion without a touch in progress is dropped, so hovering is not input.
            if (touching_)
                touch(InputEvent::Type::TouchMoved,
                      fit.frameFromWindow(static_cast<float>(event.motion.x),
                                          static_cast<float>(event.motion.y)),
                      out);
            break;
        case SDL_MOUSEBUTTONUP:
            // After a cancellation touching_ is false, so the real release that follows adds no
            // second end.
            if (event.button.button == SDL_BUTTON_LEFT && touching_)
                touch(InputEvent::Type::TouchEnded,
                      fit.frameFromWindow(static_cast<float>(event.button.x),
                                          static_cast<float>(event.button.y)),
                      out);
            break;
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                event.key.keysym.sym == SDLK_AC_BACK)
                out.push_back({InputEvent::Type::BackKey});
            break;
        case SDL_WINDOWEVENT: translateWindowEvent(event.window, out); break;
        case SDL_QUIT: quit(out); break;
        default: break;
    }
}

void SdlInputTranslator::translateWindowEvent(const SDL_WindowEvent& event,
                                              std::vector<InputEvent>& out) {
    switch (event.event) {
        case SDL_WINDOWEVENT_LEAVE:
        case SDL_WINDOWEVENT_FOCUS_LOST: cancelTouch(out); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // The touch is cancelled first, so that the engine hears of its end before going to
            // the background.
            cancelTouch(out);
            if (!minimised_) out.push_back({InputEvent::Type::Background});
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // Maximising a window that was not minimised is no return from the background, so
            // nothing is sent.
            if (minimised_) out.push_back({InputEvent::Type::Foreground});
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_CLOSE: quit(out); break;
        default: break;
    }
}

void SdlInputTranslator::touch(InputEvent::Type type, Vec2 framePixel,
                               std::vector<InputEvent>& out) {
    out.push_back({type, 0, framePixel.x, framePixel.y});
    lastTouch_ = framePixel;
    // Ended and cancelled touches both give false here.
    touching_ = type == InputEvent::Type::TouchBegan || type == InputEvent::Type::TouchMoved;
}

void SdlInputTranslator::cancelTouch(std::vector<InputEvent>& out) {
    // Window events carry no pointer position, so the cancellation reports the last one touched.
    if (touching_) touch(InputEvent::Type::TouchCancelled, lastTouch_, out);
}

void SdlInputTranslator::quit(std::vector<InputEvent>& out) {
    // Closing the only window brings both a window event and SDL_QUIT; the engine hears one.
    if (!quitReported_) out.push_back({InputEvent::Type::Quit});
    quitReported_ = true;
}

}  // namespace engine
