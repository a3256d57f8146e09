/*
 * Finds the largest uniform scale that fits the frame in the window, centres the result and
 * reverses the mapping for window positions.
 */
#include "engine/backend/sdl/FrameFit.h"

#include <algorithm>

namespace engine {

FrameFit::FrameFit(int windowWidth, int windowHeight, int frameWidth, int frameHeight) {
    const float frameW = static_cast<float>(std::max(frameWidth, 1));
    const float frameH = static_cast<float>(std::max(frameHeight, 1));
    // A 400x200 frame in an 800x600 window gets min(2, 3) = 2, leaving borders of 100 above and
    // below.
    scale_ = std::min(static_cast<float>(windowWidth) / frameW,
                      static_cast<float>(windowHeight) / frameH);
    if (scale_ <= 0) scale_ = 1;  // a window with no area yet (minimised) keeps the mapping sane
    const float width = frameW * scale_;
    const float height = frameH * scale_;
    frameRect_ = {(static_cast<float>(windowWidth) - width) * 0.5f,
                  (static_cast<float>(windowHeight) - height) * 0.5f, width, height};
}

Vec2 FrameFit::frameFromWindow(float windowX, float windowY) const {
    return {(windowX - frameRect_.x) / scale_, (windowY - frameRect_.y) / scale_};
}

}  // namespace engine
