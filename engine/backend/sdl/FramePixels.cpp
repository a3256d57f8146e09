/*
 * Keeps a frame as RGBA bytes, rows packed without padding, for reading single pixels and saving
 * as PNG.
 */
#include "engine/backend/sdl/FramePixels.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

FramePixels::FramePixels(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    // Fills a short buffer with zeros and cuts a long one, so every pixel in range has its four
    // bytes.
    rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

Color4B FramePixels::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // With a width of 10, pixel (2, 1) starts at byte (10 + 2) * 4 = 48.
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) +
                               static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool FramePixels::savePng(const std::string& path) const {
    // The surface only borrows the pixels; IMG_SavePNG reads them and never writes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba_.data()), width_, height_, 32, width_ * 4,
        SDL_PIXELFORMAT_RGBA32);
    const bool saved = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!saved) logError("write-failed", "cannot write screenshot " + path + ": " + SDL_GetError());
    // Accepts null, so a failed creation needs no extra branch; the borrowed pixels are not freed.
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace engine
