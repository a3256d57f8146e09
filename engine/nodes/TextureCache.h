#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/Texture2D.h"

namespace engine {

// The pictures by resource name, each loaded once; their pixels are decoded by the backend's
// image decoder when first drawn. A name with no file logs `missing file: NAME`; a file that is
// not a picture logs its name; both give null. A picture whose pixels cannot be decoded when
// drawn logs its name and is drawn blank.
class TextureCache {
public:
    // The process-wide cache.
    static TextureCache& getInstance();

    // The texture of a resource name (or absolute path), loading it on first use.
    TexturePtr addImage(const std::string& name);
    // The texture already loaded under the name, or null.
    TexturePtr getTextureForKey(const std::string& name) const;
    // Forgets every texture (sprites keep theirs alive).
    void removeAllTextures() { textures_.clear(); }
    // Forgets the textures that nothing but the cache holds, releasing their pixels.
    void removeUnusedTextures();

private:
    TextureCache() = default;
    std::unordered_map<std::string, TexturePtr> textures_;
};

}  // namespace engine
