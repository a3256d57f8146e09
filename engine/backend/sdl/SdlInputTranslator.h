#pragma once

#include <SDL.h>

#include <vector>

#include "engine/backend/sdl/FrameFit.h"
#include "engine/input/InputEvent.h"

namespace engine {

// Turns SDL events into the engine's input events: the left mouse button plays one touch (its
// position mapped from the window to frame pixels), Esc and Backspace released are the back key,
// and window events give quit, background and foreground. It remembers only whether the touch
// is down, whether the window is minimised and whether quit was reported.
class SdlInputTranslator {
public:
    // Appends the input events one SDL event stands for; `fit` places the frame in the window.
    void translate(const SDL_Event& event, const FrameFit& fit, std::vector<InputEvent>& out);
    // True between a touch's beginning and its end or cancellation.
    bool isTouching() const { return touching_; }

private:
    void translateWindowEvent(const SDL_WindowEvent& event, std::vector<InputEvent>& out);
    void touch(InputEvent::Type type, Vec2 framePixel, std::vector<InputEvent>& out);
    void cancelTouch(std::vector<InputEvent>& out);
    void quit(std::vector<InputEvent>& out);

    bool touching_ = false;
    bool minimised_ = false;
    bool quitReported_ = false;
    Vec2 lastTouch_;
};

}  // namespace engine
