#include "engine/nodes/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The pixels of a decoded picture as tightly packed RGBA rows, top row first.
std::vector<uint8_t> rgbaPixels(SDL_Surface* rgba) {
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(
            pixels.data() + row * rowBytes,
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
            rowBytes);
    SDL_UnlockSurface(rgba);
    return pixels;
}

}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();
    return *cache;
}

TexturePtr TextureCache::getTextureForKey(const std::string& name) const {
    auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second;
}

TexturePtr TextureCache::addImage(const std::string& name) {
    if (TexturePtr loaded = getTextureForKey(name)) return loaded;
    const std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) {
        Log::missingFile(name);
        return nullptr;
    }
    SDL_Surface* decoded = IMG_Load(path.c_str());
    SDL_Surface* rgba =
        decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(decoded);
    if (!rgba) {
        logWarning("bad-image", "cannot decode image " + name + ": " + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<const Texture2D>(rgba->w, rgba->h, rgbaPixels(rgba), name);
    SDL_FreeSurface(rgba);
    textures_.emplace(name, texture);
    return texture;
}

}  // namespace engine
