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
    std::optional<SdlImageDecoder::Picture> picture = SdlImageDecoder::decode(path, error);
    if (!picture) {
        logWarning("bad-image", "cannot decode image " + name + ": " + error);
        return nullptr;
    }
    // Once the renderer holds its copy, the pixels are decoded again only when needed.
    auto decodeAgain = [path] {
        std::string ignored;
        std::optional<SdlImageDecoder::Picture> again = SdlImageDecoder::decode(path, ignored);
        return again ? std::move(again->rgba) : std::vector<uint8_t>();
    };
    auto texture = std::make_shared<const Texture2D>(picture->width, picture->height, std::move(picture->rgba),
                                                     name, decodeAgain);
    textures_.emplace(name, texture);
    return texture;
}

}  // namespace engine
