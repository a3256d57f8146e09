#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Viewport.h"

namespace engine {

// One corner of a triangle: position in world design points (y up), colour (node colour with
// the displayed opacity in alpha), texture coordinate in 0..1 (v = 0 at the top of the picture).
struct DrawVertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;

    bool operator==(const DrawVertex&) const = default;
};

// One step of a frame's drawing, in painting order.
struct DrawCommand {
    enum class Type {
        Triangles,  // indexed triangles with one texture (or none: plain colour)
        PushClip,   // from here on, draw only inside (or, inverted, outside) clipRect
        PopClip,    // undo the matching PushClip
    };
    Type type = Type::Triangles;
    const Texture2D* texture = nullptr;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    Rect clipRect;  // world design points
    bool inverted = false;

    bool operator==(const DrawCommand&) const = default;
};

// Everything one frame draws, built by the scene graph and painted by a backend. Textures must
// stay alive until the frame has been painted.
class DrawList {
public:
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    Viewport viewport;
    Color4B clearColor{0, 0, 0, 255};

    // The same drawing: same vertices, indices, commands (textures compared by identity),
    // viewport and clear colour.
    bool operator==(const DrawList&) const = default;

    // Empties the list (keeps the viewport and the clear colour).
    void clear();
    // Adds a quad (corners in the order bottom-left, bottom-right, top-right, top-left); joins
    // the previous command when it draws with the same texture.
    void addQuad(const Texture2D* texture, const DrawVertex (&corners)[4]);
    // Adds a convex polygon as a triangle fan.
    void addPolygon(const Texture2D* texture, const std::vector<DrawVertex>& corners);
    void pushClip(const Rect& rect, bool inverted);
    void popClip();

private:
    DrawCommand& trianglesFor(const Texture2D* texture);
};

}  // namespace engine
