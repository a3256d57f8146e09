#include "engine/render/Texture2D.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextTextureId{1};
}

Texture2D::Texture2D(int pixelWidth, int pixelHeight, std::vector<uint8_t> rgba, std::string name)
    : width_(pixelWidth),
      height_(pixelHeight),
      rgba_(std::move(rgba)),
      name_(std::move(name)),
      id_(nextTextureId++) {
    rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

}  // namespace engine
