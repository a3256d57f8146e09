#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

// A rendered frame read back: RGBA pixels, 8 bits a channel, rows from the top.
class FramePixels {
public:
    FramePixels(int width, int height, std::vector<uint8_t> rgba);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<uint8_t>& getRgba() const { return rgba_; }
    // The pixel at column x, row y from the top; transparent black outside the frame.
    Color4B getPixel(int x, int y) const;
    // Writes the frame as a PNG file; false, with a log line naming the file, when it fails.
    bool savePng(const std::string& path) const;

private:
    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
};

}  // namespace engine
