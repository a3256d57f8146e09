#pragma once

#include <vector>

#include "engine/nodes/Node.h"
#include "engine/render/Color.h"

namespace engine {

// A node that draws plain-colour shapes given in its own space: convex polygons with an
// optional border, rectangles and line segments. Colours are multiplied by the displayed
// opacity. A clipping node uses the rectangle around the shapes as its stencil.
class DrawNode : public Node {
public:
    // A draw node with no shapes.
    static DrawNode* create();

    // A filled convex polygon with a border `borderWidth` points wide centred on its edges
    // (no border for a width of 0).
    void drawPolygon(const std::vector<Vec2>& points, Color4B fillColor, float borderWidth,
                     Color4B borderColor);
    // A filled rectangle between two opposite corners.
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4B color);
    // The outline of a rectangle between two opposite corners, one point wide.
    void drawRect(Vec2 origin, Vec2 destination, Color4B color);
    // A segment `radius` × 2 points wide.
    void drawSegment(Vec2 from, Vec2 to, float radius, Color4B color);
    // A segment one point wide.
    void drawLine(Vec2 from, Vec2 to, Color4B color) { drawSegment(from, to, 0.5f, color); }
    // Removes every shape.
    void clear();

    // The rectangle around every shape that is not fully transparent, (0, 0, 0, 0) when
    // there is none.
    Rect getDrawnRect() const override;
    void draw(DrawListBuilder& builder, const AffineTransform& nodeToWorld,
              uint8_t displayedOpacity) override;

private:
    struct Shape {
        std::vector<Vec2> points;
        Color4B color;
    };
    void addShape(std::vector<Vec2> points, Color4B color);

    std::vector<Shape> shapes_;
};

}  // namespace engine
