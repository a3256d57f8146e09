#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

// Decoded pixels of one picture (RGBA, 8 bits a channel, rows from the top), shared by the
// sprites that show it. The renderer uploads each texture once, keyed by its id.
class Texture2D {
public:
    // Decodes the pixels of a texture read from a file once more.
    using PixelSource = std::function<std::vector<uint8_t>()>;

    // Pixels short of width × height are filled with transparent black. A texture with a
    // source may let go of its pixels once a renderer holds its own copy (releasePixels); given
    // no pixels, it decodes them from the source when they are first asked for, so that a
    // picture that is never drawn (headless runs) is never held.
    Texture2D(int pixelWidth, int pixelHeight, std::vector<uint8_t> rgba, std::string name,
              PixelSource source = {});

    int getPixelWidth() const { return width_; }
    int getPixelHeight() const { return height_; }
    // Size in points: pixels divided by the content scale factor given.
    Size getContentSize(float contentScaleFactor) const {
        return {width_ / contentScaleFactor, height_ / contentScaleFactor};
    }
    // The pixels, decoded from the source when they are not held.
    const std::vector<uint8_t>& getPixels() const;
    // Lets go of the pixels when the texture has a source to decode them again from; a
    // renderer calls it once it holds its own copy, so that a picture is not held twice.
    void releasePixels() const;
    const std::string& getName() const { return name_; }
    // A number no other texture of this process has.
    uint64_t getId() const { return id_; }

private:
    size_t byteCount() const;

    int width_;
    int height_;
    // Mutable: letting go of the pixels and decoding them again change no pixel.
    mutable std::vector<uint8_t> rgba_;
    std::string name_;
    PixelSource source_;
    uint64_t id_;
};

using TexturePtr = std::shared_ptr<const Texture2D>;

}  // namespace engine
