#pragma once

#include <SDL.h>

#include "engine/core/Geometry.h"

namespace engine {

// Where a frame of fixed pixel size lands in a window of any size: scaled to fit with its
// aspect kept and centred, the rest of the window left to black borders.
class FrameFit {
public:
    FrameFit(int windowWidth, int windowHeight, int frameWidth, int frameHeight);

    // The frame's rectangle in window coordinates (y from the top).
    SDL_FRect getFrameRect() const { return frameRect_; }
    // The frame pixel (y from the top) under a window position; positions on the borders map
    // to pixels outside the frame.
    Vec2 frameFromWindow(float windowX, float windowY) const;

private:
    SDL_FRect frameRect_;
    float scale_;
};

}  // namespace engine
