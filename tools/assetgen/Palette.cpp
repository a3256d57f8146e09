/*
 * Computes colours and text hashes from its arguments alone, with no stored state, so equal input
 * gives equal art.
 */
#include "tools/assetgen/Palette.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Color4B Palette::fromHsl(float hue, float saturation, float lightness, uint8_t alpha) {
    // Brings the hue into one turn, negative values too: -30 becomes 330 and 412 becomes 52.
    hue = std::fmod(std::fmod(hue, 360.0f) + 360.0f, 360.0f);
    float chroma = (1 - std::fabs(2 * lightness - 1)) * saturation;
    float x = chroma * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1));
    float m = lightness - chroma / 2;
    float r = 0, g = 0, b = 0;
    // Each sixth of the circle has its own strongest and middle channel; hue 200 falls in sector
    // 3, blue over green.
    switch (static_cast<int>(hue / 60.0f)) {
        case 0: r = chroma, g = x; break;
        case 1: r = x, g = chroma; break;
        case 2: g = chroma, b = x; break;
        case 3: g = x, b = chroma; break;
        case 4: r = x, b = chroma; break;
        default: r = chroma, b = x; break;
    }
    auto channel = [m](float v) {
        return static_cast<uint8_t>(std::clamp(std::lround((v + m) * 255), 0L, 255L));
    };
    return {channel(r), channel(g), channel(b), alpha};
}

Color4B Palette::shade(Color4B c, float factor) {
    auto channel = [factor](uint8_t v) {
        // Above 1 the channel moves towards 255: 100 with 1.4 gives 162, with 0.5 it gives 50.
        float out = factor <= 1 ? v * factor : v + (255 - v) * (factor - 1);
        return static_cast<uint8_t>(std::clamp(std::lround(out), 0L, 255L));
    };
    return {channel(c.r), channel(c.g), channel(c.b), c.a};
}

Color4B Palette::withAlpha(Color4B c, uint8_t alpha) { return {c.r, c.g, c.b, alpha}; }

Color4B Palette::textOn(Color4B background) {
    // The weights add up to 1000, so the limit corresponds to a grey of 150.
    int luminance = background.r * 299 + background.g * 587 + background.b * 114;
    return luminance > 150000 ? Color4B{20, 20, 28, 255} : Color4B{255, 255, 255, 255};
}

uint32_t Palette::hash(std::string_view text) {
    uint32_t h = 2166136261u;
    // Unsigned bytes keep the result independent of whether char is signed.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

}  // namespace assetgen
