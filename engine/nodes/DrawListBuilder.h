#pragma once

#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/render/DrawList.h"

namespace engine {

// Fills one frame's draw list while the scene graph is visited, and keeps every texture it
// names alive until the next frame is built (the list itself holds plain pointers).
class DrawListBuilder {
public:
    // A builder filling `list`, which must outlive it.
    explicit DrawListBuilder(DrawList& list) : list_(list) {}

    // Starts a new frame: empties the list and lets go of the previous frame's textures.
    void begin(const Viewport& viewport);
    // Adds a textured (or, with a null texture, plain) quad; corners bottom-left,
    // bottom-right, top-right, top-left.
    void addQuad(const TexturePtr& texture, const DrawVertex (&corners)[4]);
    // Adds the rectangle `local` mapped by `nodeToWorld` in one colour, showing the texture
    // area from `uvTopLeft` to `uvBottomRight` (0..1, v downwards; swapped values mirror it),
    // or a plain rectangle when `texture` is null.
    void addRect(const TexturePtr& texture, const AffineTransform& nodeToWorld, const Rect& local,
                 Color4B color, Vec2 uvTopLeft = {0, 0}, Vec2 uvBottomRight = {1, 1});
    // Adds a plain-colour convex polygon.
    void addPolygon(const std::vector<DrawVertex>& corners);
    void pushClip(const Rect& worldRect, bool inverted) { list_.pushClip(worldRect, inverted); }
    void popClip() { list_.popClip(); }

private:
    DrawList& list_;
    std::vector<TexturePtr> textures_;
};

}  // namespace engine
