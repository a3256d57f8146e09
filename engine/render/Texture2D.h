#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

// Decoded pixels of one picture (RGBA, 8 bits a channel, rows from the top), shared by the
// sprites that show it. The renderer uploads each texture once, keyed by its id.
class Texture2D {
public:
    Texture2D(int pixelWidth, int pixelHeight, std::vector<uint8_t> rgba, std::string name);

    int getPixelWidth() const { return width_; }
    int getPixelHeight() const { return height_; }
    // Size in points: pixels divided by the content scale factor given.
    Size getContentSize(float contentScaleFactor) const {
        return {width_ / contentScaleFactor, height_ / contentScaleFactor};
    }
    const std::vector<uint8_t>& getPixels() const { return rgba_; }
    const std::string& getName() const { return name_; }
    // A number no other texture of this process has.
    uint64_t getId() const { return id_; }

private:
    int width_;
    int height_;
    std::vector<uint8_t> rgba_;
    std::string name_;
    uint64_t id_;
};

using TexturePtr = std::shared_ptr<const Texture2D>;

}  // namespace engine
