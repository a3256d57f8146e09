/*
 * Holds RGBA pixels, or a source that supplies them on request and again after a release.
 */
#include "engine/render/Texture2D.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::atomic<uint64_t> nextTextureId{1};
}

Texture2D::Texture2D(int pixelWidth, int pixelHeight, std::vector<uint8_t> rgba, std::string name,
                     PixelSource source)
    : width_(pixelWidth),
      height_(pixelHeight),
      rgba_(std::move(rgba)),
      name_(std::move(name)),
      source_(std::move(source)),
      id_(nextTextureId++) {
    // With a source and no pixels, decoding is put off; otherwise the data is cut or zero-filled
    // to four bytes per pixel.
    if (!(rgba_.empty() && source_)) rgba_.resize(byteCount(), 0);
}

size_t Texture2D::byteCount() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4; }

const std::vector<uint8_t>& Texture2D::getPixels() const {
    if (rgba_.size() != byteCount()) {
        rgba_ = source_ ? source_() : std::vector<uint8_t>();
        if (rgba_.size() != byteCount()) {
            logWarning("bad-image", "cannot decode image " + name_ + ": its pixels are left blank");
            // The blank pixels have the full size, so the decode isn't retried until they are
            // released.
            rgba_.assign(byteCount(), 0);
        }
    }
    return rgba_;
}

void Texture2D::releasePixels() const {
    // Swapping with an empty vector frees the memory, which clear() need not do. Without a source
    // the pixels stay, as they could not be restored.
    if (source_) std::vector<uint8_t>().swap(rgba_);
}

}  // namespace engine
