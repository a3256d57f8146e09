#include "engine/nodes/TextureCache.h"

#include "engine/backend/sdl/media/SdlImageDecoder.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();
    return *cache;
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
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
    std::string error;
    TexturePtr texture = SdlImageDecoder::decode(path, name, error);
    if (!texture) {
        logWarning("bad-image", "cannot decode image " + name + ": " + error);
        return nullptr;
    }
    textures_.emplace(name, texture);
    return texture;
}

}  // namespace engine
