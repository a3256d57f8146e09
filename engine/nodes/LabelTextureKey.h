#pragma once

#include <compare>
#include <string>

#include "engine/nodes/TextAlignment.h"

namespace engine {

// What a label's picture depends on.
struct LabelTextureKey {
    std::string fontFile;
    int pixelSize = 0;
    std::string text;
    int boxWidth = 0;   // pixels; 0 = as wide as the text
    int boxHeight = 0;  // pixels; 0 = as high as the text
    TextHAlignment horizontal = TextHAlignment::Left;
    TextVAlignment vertical = TextVAlignment::Top;

    auto operator<=>(const LabelTextureKey&) const = default;
};

}  // namespace engine
