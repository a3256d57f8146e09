#pragma once

#include <map>
#include <string>

#include "engine/nodes/LabelTextureKey.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Rasterised label text, white on transparent (labels tint it), cached by font, size, text
// and box: a page of the message window is many one-character labels that repeat. Lines are
// separated by "\n"; every glyph the font lacks is drawn from the fallback font.
class LabelTextureCache {
public:
    // The font used for the glyphs a label's own font lacks (CJK): a 16-pixel pixel font.
    static constexpr const char* fallbackFontFile = "fonts/CJKFallback.otf";
    // Pixel fonts stay sharp only at whole multiples of their cell: label sizes are rounded to
    // the nearest multiple of this many pixels (at least one).
    static constexpr int pixelFontCell = 16;
    static int snappedPixelSize(float pixels);

    // The process-wide cache.
    static LabelTextureCache& getInstance();

    // The picture of the text, or null for empty text or a font that cannot be opened.
    TexturePtr getTexture(const LabelTextureKey& key);
    // Forgets every picture.
    void clear() { textures_.clear(); }
    // Forgets the pictures that no label shows.
    void removeUnusedTextures();

private:
    LabelTextureCache() = default;
    std::map<LabelTextureKey, TexturePtr> textures_;
};

}  // namespace engine
