#pragma once

#include <cstdint>
#include <string_view>

#include "engine/render/Color.h"

namespace assetgen {

using engine::Color4B;

// Colour helpers of the placeholder art: colours from hue, saturation and lightness, shades,
// a readable text colour, and a stable hash that turns names into colours and tunes.
class Palette {
public:
    static constexpr Color4B kInk{24, 24, 32, 255};
    static constexpr Color4B kWhite{255, 255, 255, 255};
    // Stepping hues by the golden angle keeps neighbouring numbers far apart in colour.
    static constexpr float kGoldenAngle = 137.508f;

    // The colour of hue (degrees), saturation and lightness (0 to 1).
    static Color4B fromHsl(float hue, float saturation, float lightness, uint8_t alpha = 255);
    // The colour made darker (factor below 1) or lighter (above 1), alpha kept.
    static Color4B shade(Color4B color, float factor);
    // The same colour with another alpha.
    static Color4B withAlpha(Color4B color, uint8_t alpha);
    // Black or white, whichever reads better on `background`.
    static Color4B textOn(Color4B background);
    // FNV-1a hash of the text: the same on every machine and every run.
    static uint32_t hash(std::string_view text);
};

}  // namespace assetgen
