/*
 * Checks how points, sizes and rectangles are read from text, and how rectangles treat their
 * edges.
 */
#include <gtest/gtest.h>

#include "engine/core/Geometry.h"

using namespace engine;

TEST(Geometry, ParsesPointsSizesAndRectangles) {
    EXPECT_EQ(pointFromString("{3,4}"), Vec2(3, 4));
    EXPECT_EQ(pointFromString("{ -1.5 , 2 }"), Vec2(-1.5f, 2));
    EXPECT_EQ(sizeFromString("{320,480}"), Size(320, 480));
    EXPECT_EQ(rectFromString("{{1,2},{30,40}}"), Rect(1, 2, 30, 40));
    EXPECT_EQ(rectFromString("{{0, 0}, {64.5, 80}}"), Rect(0, 0, 64.5f, 80));
}

TEST(Geometry, MalformedTextGivesZero) {
    // Each text goes to both parsers, so it must be malformed as a point and as a rectangle.
    // "1e999" is well formed but too large for a float.
    for (const char* text : {"", "{}", "{1}", "{1,2,3}", "{a,b}", "{1,,}", "{{1,2},{3}}", "{1e999,1}"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(pointFromString(text), Vec2());
        EXPECT_EQ(rectFromString(text), Rect());
    }
}

TEST(Geometry, RectanglesContainTheirEdgesAndIntersect) {
    // Covers x 10 to 40 and y 20 to 60, so (40, 60) is the far corner and still inside.
    Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.01f, 30}));
    EXPECT_TRUE(r.intersectsRect(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(41, 20, 5, 5)));
    // The union reaches from the origin to that far corner, hence 40 by 60.
    EXPECT_EQ(r.unionWithRect(Rect(0, 0, 5, 5)), Rect(0, 0, 40, 60));
}
