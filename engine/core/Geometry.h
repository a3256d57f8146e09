#pragma once

#include <string_view>

namespace engine {

// A point or a vector in points (32-bit floats), origin at the bottom left, y up.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    // Length of the vector.
    float length() const;
    // Distance to another point.
    float distance(Vec2 o) const { return (*this - o).length(); }
};
using Point = Vec2;

// A width and a height in points.
struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// An axis-aligned rectangle: bottom-left origin and size.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }
    // True when the point lies inside or on the edge.
    bool containsPoint(Vec2 p) const;
    // True when the two rectangles overlap.
    bool intersectsRect(const Rect& other) const;
    // The smallest rectangle holding both.
    Rect unionWithRect(const Rect& other) const;
};

// Parses "{x,y}"; anything malformed gives (0, 0).
Vec2 pointFromString(std::string_view text);
// Parses "{w,h}"; anything malformed gives (0, 0).
Size sizeFromString(std::string_view text);
// Parses "{{x,y},{w,h}}"; anything malformed gives the empty rectangle at (0, 0).
Rect rectFromString(std::string_view text);

}  // namespace engine
