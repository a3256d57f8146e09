#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// How design points map to the pixels of the device frame: pixel x = offsetX + x × scaleX, and
// pixel y counted from the bottom of the frame = offsetY + y × scaleY.
struct Viewport {
    int frameWidth = 640;
    int frameHeight = 960;
    float scaleX = 2;
    float scaleY = 2;
    float offsetX = 0;
    float offsetY = 0;

    bool operator==(const Viewport&) const = default;

    // The design point under a frame pixel given with y counted from the top (as windows do).
    Vec2 pointFromPixel(float px, float pyFromTop) const {
        return {(px - offsetX) / scaleX, ((frameHeight - pyFromTop) - offsetY) / scaleY};
    }
    // The frame pixel (y from the top) of a design point.
    Vec2 pixelFromPoint(Vec2 p) const {
        return {offsetX + p.x * scaleX, frameHeight - (offsetY + p.y * scaleY)};
    }
};

}  // namespace engine
