/*
 * Maps resource names to shared textures. Loading only measures the picture; the texture receives
 * a function that decodes the pixels when they are wanted.
 */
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
    // A count of 1 means the map's own pointer is the last one, so no frame or node still holds
    // the texture.
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

TexturePtr TextureCache::getTextureForKey(const std::string& name) const {
    auto found = textures_.find(name);
    return found == textures_.end() ? nullptr : found->second;
}

TexturePtr TextureCache::addImage(const std::string& name) {
    if (TexturePtr loaded = getTextureForKey(name)) return loaded;
    const std::string path = FileUtils::getInstance().fullPathForFilename(name);
    // Failures are not stored, so the next request for the name looks for the file again.
    if (path.empty()) {
        Log::missingFile(name);
        return nullptr;
    }
    std::string error;
    const std::optional<SdlImageDecoder::Picture> size = SdlImageDecoder::measure(path, error);
    if (!size) {
        logWarning("bad-image", "cannot decode image " + name + ": " + error);
        return nullptr;
    }
    // The pixels are decoded when a renderer first asks for them, and again after it let go.
    auto decode = [path] {
        std::string ignored;
        std::optional<SdlImageDecoder::Picture> picture = SdlImageDecoder::decode(path, ignored);
        return picture ? std::move(picture->rgba) : std::vector<uint8_t>();
    };
    auto texture = std::make_shared<const Texture2D>(size->width, size->height, std::vector<uint8_t>(), name, decode);
    textures_.emplace(name, texture);
    return texture;
}

}  // namespace engine
