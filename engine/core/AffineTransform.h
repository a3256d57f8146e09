#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }

    // The map that applies `inner` first and then this one.
    AffineTransform operator*(const AffineTransform& inner) const;
    // The image of a point.
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The smallest axis-aligned rectangle holding the image of `rect`.
    Rect apply(const Rect& rect) const;
    // The inverse map; a degenerate (non-invertible) map gives the identity.
    AffineTransform inverse() const;
};

}  // namespace engine
