/*
 * Turns rectangles into world-space vertices and passes shapes and clips on to the frame's draw
 * list. begin() comes first in each frame, since it empties the list before releasing the textures
 * its plain pointers refer to.
 */
#include "engine/nodes/DrawListBuilder.h"

namespace engine {

void DrawListBuilder::begin(const Viewport& viewport) {
    list_.clear();
    list_.viewport = viewport;
    textures_.clear();
}

void DrawListBuilder::addQuad(const TexturePtr& texture, const DrawVertex (&corners)[4]) {
    // Only the last entry is compared: a run of quads with one texture stores it once, while A, B,
    // A stores A twice.
    if (texture && (textures_.empty() || textures_.back() != texture)) textures_.push_back(texture);
    list_.addQuad(texture.get(), corners);
}

void DrawListBuilder::addRect(const TexturePtr& texture, const AffineTransform& nodeToWorld,
                              const Rect& local, Color4B color, Vec2 uvTopLeft,
                              Vec2 uvBottomRight) {
    // Node y runs upwards and v downwards, so with the default area the bottom-left corner gets
    // (0, 1).
    const DrawVertex corners[4] = {
        {nodeToWorld.apply({local.getMinX(), local.getMinY()}),
         color,
         {uvTopLeft.x, uvBottomRight.y}},
        {nodeToWorld.apply({local.getMaxX(), local.getMinY()}), color, uvBottomRight},
        {nodeToWorld.apply({local.getMaxX(), local.getMaxY()}),
         color,
         {uvBottomRight.x, uvTopLeft.y}},
        {nodeToWorld.apply({local.getMinX(), local.getMaxY()}), color, uvTopLeft},
    };
    addQuad(texture, corners);
}

void DrawListBuilder::addPolygon(const std::vector<DrawVertex>& corners) {
    list_.addPolygon(nullptr, corners);
}

}  // namespace engine
