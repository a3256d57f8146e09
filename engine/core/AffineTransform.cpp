/*
 * Composes, inverts and applies 2D affine maps to rectangles, returning new values and leaving the
 * operands unchanged.
 */
#include "engine/core/AffineTransform.h"

#include <algorithm>

namespace engine {

AffineTransform AffineTransform::operator*(const AffineTransform& inner) const {
    return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
}

Rect AffineTransform::apply(const Rect& rect) const {
    // All four corners are needed, since rotation or a negative scale can make any of them the
    // extreme one.
    const Vec2 corners[4] = {apply(rect.origin), apply({rect.getMaxX(), rect.getMinY()}),
                             apply({rect.getMaxX(), rect.getMaxY()}),
                             apply({rect.getMinX(), rect.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverse() const {
    const float determinant = a * d - b * c;
    // Only an exact zero counts as degenerate; it would divide by zero below.
    if (determinant == 0) return identity();
    const float k = 1.0f / determinant;
    // Scale 2 with tx 6 has k = 1/4 and inverts to scale 0.5 with tx -3.
    return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

}  // namespace engine
