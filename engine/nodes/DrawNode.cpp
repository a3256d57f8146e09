/*
 * Records shapes as filled polygons and replays them on every draw until clear(). Borders,
 * outlines and lines all become thin quads through drawSegment(), so draw() and getDrawnRect()
 * have one kind of shape to handle.
 */
#include "engine/nodes/DrawNode.h"

#include <algorithm>

#include "engine/core/CreateWithInit.h"
#include "engine/nodes/DrawListBuilder.h"

namespace engine {

DrawNode* DrawNode::create() { return createWithInit<DrawNode>(); }

void DrawNode::addShape(std::vector<Vec2> points, Color4B color) {
    // Fewer than three points enclose no area and are dropped.
    if (points.size() >= 3) shapes_.push_back({std::move(points), color});
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, Color4B fillColor, float borderWidth,
                           Color4B borderColor) {
    addShape(points, fillColor);
    if (borderWidth <= 0 || points.size() < 2) return;
    // The modulo joins the last point to the first. Half the width is the radius, so a border of 4
    // reaches 2 points to each side of the edge.
    for (size_t i = 0; i < points.size(); ++i)
        drawSegment(points[i], points[(i + 1) % points.size()], borderWidth * 0.5f, borderColor);
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, Color4B color) {
    addShape({origin, {destination.x, origin.y}, destination, {origin.x, destination.y}}, color);
}

void DrawNode::drawRect(Vec2 origin, Vec2 destination, Color4B color) {
    const Vec2 corners[4] = {
        origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    for (int i = 0; i < 4; ++i) drawLine(corners[i], corners[(i + 1) % 4], color);
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, Color4B color) {
    const Vec2 along = to - from;
    const float length = along.length();
    // Also keeps the division by the length below from dividing by zero.
    if (length == 0 || radius <= 0) return;
    // The perpendicular, scaled to the radius: from (0, 0) to (10, 0) with radius 0.5 it is (0,
    // 10) × 0.05 = (0, 0.5), giving a quad from y -0.5 to 0.5.
    const Vec2 across = Vec2(-along.y, along.x) * (radius / length);
    addShape({from - across, to - across, to + across, from + across}, color);
}

void DrawNode::clear() { shapes_.clear(); }

Rect DrawNode::getDrawnRect() const {
    bool any = false;
    Vec2 low, high;
    for (const Shape& shape : shapes_) {
        if (shape.color.a == 0) continue;  // invisible shapes cover nothing
        for (const Vec2& p : shape.points) {
            // The first point seeds both corners; starting from zeros would stretch the rectangle
            // to the origin.
            if (!any) low = high = p;
            any = true;
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    }
    if (!any) return {};
    return {low, {high.x - low.x, high.y - low.y}};
}

void DrawNode::draw(DrawListBuilder& builder, const AffineTransform& nodeToWorld,
                    uint8_t displayedOpacity) {
    std::vector<DrawVertex> corners;
    for (const Shape& shape : shapes_) {
        Color4B color = shape.color;
        // Whole-number division rounds down: alpha 128 at opacity 128 gives 64, and alpha 1 at
        // opacity 254 gives 0, which is skipped.
        color.a = static_cast<uint8_t>(color.a * displayedOpacity / 255);
        if (color.a == 0) continue;
        corners.clear();
        for (const Vec2& p : shape.points) corners.push_back({nodeToWorld.apply(p), color, {}});
        builder.addPolygon(corners);
    }
}

}  // namespace engine
