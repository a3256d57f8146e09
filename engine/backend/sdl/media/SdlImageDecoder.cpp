#include "engine/backend/sdl/media/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

namespace engine {

namespace {

// The pixels of a decoded picture as tightly packed RGBA rows, top row first.
std::vector<uint8_t> rgbaPixels(SDL_Surface* rgba) {
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(pixels.data() + row * rowBytes,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch, rowBytes);
    SDL_UnlockSurface(rgba);
    return pixels;
}

}  // namespace

std::optional<SdlImageDecoder::Picture> SdlImageDecoder::decode(const std::string& path, std::string& error) {
    SDL_Surface* decoded = IMG_Load(path.c_str());
    SDL_Surface* rgba = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(decoded);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    Picture picture{rgba->w, rgba->h, rgbaPixels(rgba)};
    SDL_FreeSurface(rgba);
    return picture;
}

}  // namespace engine
