#include "engine/backend/sdl/media/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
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

// A PNG file begins with its signature and then the IHDR chunk: length, type, width, height.
constexpr std::array<uint8_t, 8> pngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t pngHeaderBytes = 24;

uint32_t bigEndian32(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

// The size in the header of a PNG file; nothing when the file does not begin as a PNG does.
std::optional<SdlImageDecoder::Picture> pngHeaderSize(const std::string& path) {
    std::array<uint8_t, pngHeaderBytes> header{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return std::nullopt;
    if (!std::equal(pngSignature.begin(), pngSignature.end(), header.begin())) return std::nullopt;
    if (std::memcmp(header.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    const uint32_t width = bigEndian32(header.data() + 16);
    const uint32_t height = bigEndian32(header.data() + 20);
    // The format allows 2^31 - 1; a picture that large is no picture of this game.
    constexpr uint32_t largest = 1u << 15;
    if (width == 0 || height == 0 || width > largest || height > largest) return std::nullopt;
    return SdlImageDecoder::Picture{static_cast<int>(width), static_cast<int>(height), {}};
}

}  // namespace

std::optional<SdlImageDecoder::Picture> SdlImageDecoder::measure(const std::string& path, std::string& error) {
    if (std::optional<Picture> png = pngHeaderSize(path)) return png;
    std::optional<Picture> decoded = decode(path, error);
    if (decoded) std::vector<uint8_t>().swap(decoded->rgba);
    return decoded;
}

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
