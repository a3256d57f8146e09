/*
 * Does the rectangle tests and unions of the scene geometry and reads points, sizes and rectangles
 * from brace strings. The three string parsers share parseNumbers, which checks how many numbers
 * there are but not how the braces nest.
 */
#include "engine/core/Geometry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace engine {

float Vec2::length() const { return std::sqrt(x * x + y * y); }

bool Rect::containsPoint(Vec2 p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& o) const {
    // Two rectangles miss each other only if one ends before the other starts on some axis. The
    // comparisons are strict, so touching edges count: spans 0 to 10 and 10 to 20 intersect.
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
             o.getMaxY() < getMinY());
}

Rect Rect::unionWithRect(const Rect& o) const {
    float minX = std::min(getMinX(), o.getMinX());
    float minY = std::min(getMinY(), o.getMinY());
    float maxX = std::max(getMaxX(), o.getMaxX());
    float maxY = std::max(getMaxY(), o.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

namespace {

// Reads the numbers of a brace expression, ignoring braces, spaces and commas between them;
// gives nothing unless exactly `count` numbers stand there.
std::optional<std::vector<float>> parseNumbers(std::string_view text, size_t count) {
    std::vector<float> numbers;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        float value = 0;
        auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value);
        // from_chars stops on text that is no number, and the finite check turns away "inf" and
        // "nan", which it would accept.
        if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
        numbers.push_back(value);
        i = static_cast<size_t>(end - text.data());
    }
    // "{{1,2},{3,4}}" yields 4 numbers, so it suits a rectangle but is refused as a point.
    if (numbers.size() != count) return std::nullopt;
    return numbers;
}

}  // namespace

Vec2 pointFromString(std::string_view text) {
    auto n = parseNumbers(text, 2);
    return n ? Vec2((*n)[0], (*n)[1]) : Vec2();
}

Size sizeFromString(std::string_view text) {
    auto n = parseNumbers(text, 2);
    return n ? Size((*n)[0], (*n)[1]) : Size();
}

Rect rectFromString(std::string_view text) {
    auto n = parseNumbers(text, 4);
    return n ? Rect((*n)[0], (*n)[1], (*n)[2], (*n)[3]) : Rect();
}

}  // namespace engine
