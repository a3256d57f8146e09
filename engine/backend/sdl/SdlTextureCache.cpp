#include "engine/backend/sdl/SdlTextureCache.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlTextureCache::~SdlTextureCache() {
    for (auto& [id, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SdlTextureCache::get(const Texture2D& texture) {
    auto [it, added] = entries_.try_emplace(texture.getId());
    if (added) it->second.texture = upload(texture);
    it->second.lastUsedFrame = frame_;
    return it->second.texture;
}

void SdlTextureCache::endFrame() {
    ++frame_;
    std::erase_if(entries_, [this](const auto& item) {
        const Entry& entry = item.second;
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
    // Converted once to the format renderers blend fastest.
    std::vector<uint8_t> converted(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, texture.getPixels().data(), width * 4,
                      SDL_PIXELFORMAT_ARGB8888, converted.data(), width * 4);
    SDL_Texture* result = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                            SDL_TEXTUREACCESS_STATIC, width, height);
    if (!result || SDL_UpdateTexture(result, nullptr, converted.data(), width * 4) != 0) {
        logWarning("bad-image", failure + SDL_GetError());
        if (result) SDL_DestroyTexture(result);
        return nullptr;
    }
    SDL_SetTextureBlendMode(result, SDL_BLENDMODE_BLEND);
    return result;
}

}  // namespace engine
