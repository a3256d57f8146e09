/*
 * Recognises a pair of triangles that amounts to a plain picture and reduces it to one SDL texture
 * copy. The pair goes through checks on index pattern, colour, corner positions and texture
 * coordinates, and the first that fails gives nothing, which leaves the caller to draw the
 * triangles as they are. What passes becomes whole texels, whole frame pixels, an angle and a
 * flip, which painting hands to SDL.
 */
#include "engine/backend/sdl/QuadCopy.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kEpsilon = 1e-3f;

bool same(float a, float b) { return std::fabs(a - b) <= kEpsilon; }
bool same(SDL_FPoint a, SDL_FPoint b) { return same(a.x, b.x) && same(a.y, b.y); }
bool same(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The corners of a rectangle with their texture coordinates, named as the frame shows them.
struct Corners {
    const SDL_Vertex* topLeft = nullptr;
    const SDL_Vertex* topRight = nullptr;
    const SDL_Vertex* bottomLeft = nullptr;
    const SDL_Vertex* bottomRight = nullptr;
};

// True when the sides from corner to corner alternate between horizontal and vertical.
bool sidesAlternate(const SDL_Vertex* (&round)[4], bool firstSideHorizontal) {
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint p = round[i]->position;
        const SDL_FPoint q = round[(i + 1) % 4]->position;
        // With firstSideHorizontal set, sides 0 and 2 must keep y and sides 1 and 3 must keep x;
        // otherwise the reverse.
        const bool horizontal = (i % 2 == 0) == firstSideHorizontal;
        if (!(horizontal ? same(p.y, q.y) : same(p.x, q.x))) return false;
    }
    return true;
}

// Names four corners that go round an axis-aligned rectangle; nothing when they do not.
std::optional<Corners> rectangleCorners(const SDL_Vertex* (&round)[4]) {
    if (!sidesAlternate(round, true) && !sidesAlternate(round, false)) return std::nullopt;
    float left = round[0]->position.x, right = left;
    float top = round[0]->position.y, bottom = top;
    for (const SDL_Vertex* v : round) {
        left = std::min(left, v->position.x);
        right = std::max(right, v->position.x);
        top = std::min(top, v->position.y);
        bottom = std::max(bottom, v->position.y);
    }
    // Collapsed quads can pass the side test too; without this check their opposite corners would
    // land in one slot below and leave others null.
    if (right - left <= kEpsilon || bottom - top <= kEpsilon) return std::nullopt;
    Corners corners;
    for (const SDL_Vertex* v : round) {
        const bool isLeft = same(v->position.x, left);
        const bool isTop = same(v->position.y, top);
        (isTop ? (isLeft ? corners.topLeft : corners.topRight)
               : (isLeft ? corners.bottomLeft : corners.bottomRight)) = v;
    }
    return corners;
}

}  // namespace

std::optional<QuadCopy> QuadCopy::fromTriangles(const SDL_Vertex* vertices,
                                                const uint32_t* indices, int textureWidth,
                                                int textureHeight) {
    // Indices 0,1,2,0,2,3 pass and go round as 0,1,2,3; 0,1,2,2,1,3 can cover a quad as well but
    // are refused. The indices must already be known to lie within the vertices.
    if (indices[3] != indices[0] || indices[4] != indices[2]) return std::nullopt;
    const SDL_Vertex* round[4] = {&vertices[indices[0]], &vertices[indices[1]],
                                  &vertices[indices[2]], &vertices[indices[5]]};
    // A copy has a single tint, so corners that differ in colour need real triangles.
    for (const SDL_Vertex* v : round)
        if (!same(v->color, round[0]->color)) return std::nullopt;
    const std::optional<Corners> corners = rectangleCorners(round);
    if (!corners) return std::nullopt;

    const SDL_FPoint uvTopLeft = corners->topLeft->tex_coord;
    const SDL_FPoint uvTopRight = corners->topRight->tex_coord;
    const SDL_FPoint uvBottomLeft = corners->bottomLeft->tex_coord;
    const SDL_FPoint uvBottomRight = corners->bottomRight->tex_coord;
    // Upright or mirrored: u runs across the frame and v down it; turned: the other way round.
    const bool upright = same(uvTopLeft.y, uvTopRight.y) && same(uvTopLeft.x, uvBottomLeft.x) &&
                         same(uvBottomRight, SDL_FPoint{uvTopRight.x, uvBottomLeft.y});
    const bool turned = same(uvTopLeft.x, uvTopRight.x) && same(uvTopLeft.y, uvBottomLeft.y) &&
                        same(uvBottomRight, SDL_FPoint{uvBottomLeft.x, uvTopRight.y});
    if (!upright && !turned) return std::nullopt;

    const float u0 = std::min(uvTopLeft.x, uvBottomRight.x);
    const float u1 = std::max(uvTopLeft.x, uvBottomRight.x);
    const float v0 = std::min(uvTopLeft.y, uvBottomRight.y);
    const float v1 = std::max(uvTopLeft.y, uvBottomRight.y);
    QuadCopy copy;
    // Edges are rounded and then subtracted: u from 0.25 to 0.75 on 64 texels gives x 16 and width
    // 48 - 16 = 32.
    const int sourceX = static_cast<int>(std::lround(u0 * textureWidth));
    const int sourceY = static_cast<int>(std::lround(v0 * textureHeight));
    copy.source = {sourceX, sourceY,
                   static_cast<int>(std::lround(u1 * textureWidth)) - sourceX,
                   static_cast<int>(std::lround(v1 * textureHeight)) - sourceY};
    // Rounding edges rather than sizes lets neighbouring quads that share an edge meet on the same
    // pixel: 10.4 to 20.6 becomes 10 to 21, 11 wide.
    const float left = std::round(corners->topLeft->position.x);
    const float top = std::round(corners->topLeft->position.y);
    const float width = std::round(corners->bottomRight->position.x) - left;
    const float height = std::round(corners->bottomRight->position.y) - top;
    // A quad that rounds to nothing, or samples a single line or point of the texture, stays with
    // the triangles.
    if (copy.source.w <= 0 || copy.source.h <= 0 || width <= 0 || height <= 0)
        return std::nullopt;
    copy.color = round[0]->color;

    if (upright) {
        copy.destination = {left, top, width, height};
        const bool mirroredAcross = uvTopRight.x < uvTopLeft.x;
        const bool mirroredDown = uvBottomLeft.y < uvTopLeft.y;
        copy.flip = static_cast<SDL_RendererFlip>((mirroredAcross ? SDL_FLIP_HORIZONTAL : 0) |
                                                  (mirroredDown ? SDL_FLIP_VERTICAL : 0));
        return copy;
    }
    // Turned by a quarter clockwise, the picture's right runs down the frame and its down runs
    // to the left; a quarter anticlockwise gives up and right; the two other combinations are
    // a mirror image turned clockwise.
    copy.destination = {left + (width - height) * 0.5f, top + (height - width) * 0.5f, height,
                        width};
    // The destination above is the unturned shape around the same centre: 40 by 20 at (10, 30)
    // becomes 20 by 40 at (20, 20), both centred on (30, 40).
    const bool uRunsDown = uvBottomLeft.x > uvTopLeft.x;
    const bool vRunsLeft = uvTopRight.y < uvTopLeft.y;
    if (uRunsDown == vRunsLeft) {
        copy.angle = uRunsDown ? 90 : 270;
    } else {
        copy.angle = 90;
        // The flip acts first: with u running down and v to the right, a vertical flip reverses v,
        // and the clockwise turn then sends it right instead of left.
        copy.flip = uRunsDown ? SDL_FLIP_VERTICAL : SDL_FLIP_HORIZONTAL;
    }
    return copy;
}

// Modulation stays on the texture after the call, so each copy sets all four values afresh before
// drawing. The null centre makes SDL turn about the middle of the destination.
void QuadCopy::paint(SDL_Renderer* renderer, SDL_Texture* texture) const {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyExF(renderer, texture, &source, &destination, angle, nullptr, flip);
}

}  // namespace engine
