#pragma once

#include <string>

#include "engine/nodes/LabelTextureKey.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Draws label text with SDL2_ttf: white on transparent, lines separated by "\n", every glyph
// the label's font lacks taken from the fallback font. The fonts stay open until closeFonts.
class SdlTextRasteriser {
public:
    // The picture of the text, or null when the font cannot be opened or nothing is drawn.
    static TexturePtr rasterise(const LabelTextureKey& key, const std::string& fallbackFontFile);
    // Closes every font opened so far.
    static void closeFonts();
};

}  // namespace engine
