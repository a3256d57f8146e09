/*
 * Uploads each engine texture to SDL on first use and stamps its entry with the frame counter on
 * every request. Ending a frame advances the counter and destroys what has gone too long without a
 * stamp, so it belongs after the frame's last draw. The SDL textures belong to the renderer, so
 * the cache must be destroyed before it.
 */
#include "engine/backend/sdl/SdlTextureCache.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The size of the band of rows converted at a time while a texture is uploaded.
constexpr int uploadBandBytes = 1 << 20;

}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlTextureCache::~SdlTextureCache() {
    for (auto& [id, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SdlTextureCache::get(const Texture2D& texture) {
    auto [it, added] = entries_.try_emplace(texture.getId());
    // A failed upload stays as a null entry, so it is not tried again while the texture keeps
    // being drawn.
    if (added) it->second.texture = upload(texture);
    it->second.lastUsedFrame = frame_;
    return it->second.texture;
}

void SdlTextureCache::endFrame() {
    ++frame_;
    std::erase_if(entries_, [this](const auto& item) {
        const Entry& entry = item.second;
        // Last used in frame 10, an entry survives until the counter reaches 311, after 300 idle
        // frames.
        if (frame_ - entry.lastUsedFrame <= kIdleFramesBeforeEviction) return false;
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        return true;
    });
}

SDL_Texture* SdlTextureCache::upload(const Texture2D& texture) const {
    const int width = texture.getPixelWidth();
    const int height = texture.getPixelHeight();
    const std::string failure = "cannot upload texture " + texture.getName() + ": ";
    if (width <= 0 || height <= 0) {
        logWarning("bad-image", failure + "it has no pixels");
        return nullptr;
    }
    SDL_Texture* result = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STATIC, width, height);
    // Converted once to the format renderers blend fastest, a band of rows at a time so that a
    // large atlas is not held a third time while it is uploaded.
    const int bandRows = std::max(1, uploadBandBytes / (width * 4));
    // At 2048 pixels wide, a row takes 8192 bytes and a band 128 rows; a texture shorter than that
    // needs only a buffer of its own height.
    std::vector<uint8_t> converted(static_cast<size_t>(width) * static_cast<size_t>(std::min(bandRows, height)) * 4);
    for (int top = 0; result && top < height; top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        const SDL_Rect band{0, top, width, rows};
        SDL_ConvertPixels(width, rows, SDL_PIXELFORMAT_RGBA32,
                          texture.getPixels().data() + static_cast<size_t>(top) * width * 4, width * 4,
                          SDL_PIXELFORMAT_ARGB8888, converted.data(), width * 4);
        if (SDL_UpdateTexture(result, &band, converted.data(), width * 4) != 0) {
            SDL_DestroyTexture(result);
            result = nullptr;
        }
    }
    if (!result) {
        logWarning("bad-image", failure + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(result, SDL_BLENDMODE_BLEND);
    // Comes last, because each band is read from these pixels; after a failure they are not
    // released here.
    texture.releasePixels();
    return result;
}

}  // namespace engine
