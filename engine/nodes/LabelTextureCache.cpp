/*
 * Rasterises a text once per key and hands out shared references to the picture. The map holds a
 * reference too, so pictures outlive their labels until they are removed here.
 */
#include "engine/nodes/LabelTextureCache.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/media/SdlTextRasteriser.h"

namespace engine {

int LabelTextureCache::snappedPixelSize(float pixels) {
    // 40 pixels is 2.5 cells, rounded to 3, so 48; 5 pixels rounds to 0 cells and is raised to
    // one, so 16.
    const long cells = std::lround(pixels / static_cast<float>(pixelFontCell));
    return static_cast<int>(std::max(1L, cells)) * pixelFontCell;
}

LabelTextureCache& LabelTextureCache::getInstance() {
    static LabelTextureCache* cache = new LabelTextureCache();
    return *cache;
}

void LabelTextureCache::removeUnusedTextures() {
    // A count of 1 means that only the map still holds the picture.
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

TexturePtr LabelTextureCache::getTexture(const LabelTextureKey& key) {
    if (key.text.empty() || key.pixelSize <= 0) return nullptr;
    if (auto found = textures_.find(key); found != textures_.end()) return found->second;
    TexturePtr texture = SdlTextRasteriser::rasterise(key, fallbackFontFile);
    // A failure is not stored, so the next request tries again.
    if (texture) textures_.emplace(key, texture);
    return texture;
}

}  // namespace engine
