#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace engine {

// A textured quad that covers an axis-aligned rectangle of the frame in one colour, with its
// picture upright, mirrored or turned by quarter turns, painted as one texture copy. SDL's
// software renderer samples such quads wrongly when it gets them as triangles (the picture is
// squeezed by a texel, and quarter turns come out mirrored), and a copy is also much faster.
struct QuadCopy {
    SDL_Rect source;         // texture pixels
    SDL_FRect destination;   // frame pixels, before the turn
    double angle = 0;        // degrees clockwise about the destination's centre
    SDL_RendererFlip flip = SDL_FLIP_NONE;  // applied before the turn
    SDL_Color color;

    // The copy that paints the two triangles of `indices[0..5]` (corners a, b, c, then a, c,
    // d), when they form such a quad on a texture of the given size.
    static std::optional<QuadCopy> fromTriangles(const SDL_Vertex* vertices,
                                                 const uint32_t* indices, int textureWidth,
                                                 int textureHeight);
    // Paints the copy, tinted by the quad's colour through the texture's colour and alpha
    // modulation (which triangles ignore: they use their corners' colours).
    void paint(SDL_Renderer* renderer, SDL_Texture* texture) const;
};

}  // namespace engine
