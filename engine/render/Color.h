#pragma once

#include <cstdint>

namespace engine {

// An 8-bit RGBA colour (straight, not premultiplied alpha).
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// An 8-bit RGB colour, the tint of a node.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

}  // namespace engine
