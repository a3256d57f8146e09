/*
 * Checks the rectangles left when a ClipRegion is cut by a hole (outside) or limited to a
 * rectangle (inside). Total area and disjointness are tested together, as the summed area equals
 * the covered area only if the pieces do not overlap.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/ClipRegion.h"

namespace engine {
namespace {

int area(const ClipRegion& region) {
    int total = 0;
    for (const SDL_Rect& r : region.getRects()) total += r.w * r.h;
    return total;
}

// Compares each pair once. Rectangles that merely share an edge do not intersect for SDL.
bool disjoint(const ClipRegion& region) {
    const auto& rects = region.getRects();
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            if (SDL_HasIntersection(&rects[i], &rects[j])) return false;
    return true;
}

TEST(ClipRegionTest, OutsideSplitsIntoDisjointPiecesAroundTheHole) {
    struct Case {
        const char* name;
        SDL_Rect hole;
        size_t pieces;
        int area;
    };
    const SDL_Rect parent{10, 10, 100, 50};
    // The parent covers 100 * 50 = 5000. The hole on the left edge starts at x = 0 but the parent
    // at 10, so only 20 * 10 = 200 is lost.
    const Case cases[] = {
        {"hole in the middle", {40, 20, 20, 10}, 4, 5000 - 200},
        {"hole on the left edge", {0, 20, 30, 10}, 3, 5000 - 200},
        {"hole cutting right through", {0, 20, 200, 10}, 2, 5000 - 1000},
        {"hole covering everything", {0, 0, 200, 200}, 0, 0},
        {"hole beside the region", {200, 0, 10, 10}, 1, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ClipRegion outside = ClipRegion(parent).outside(c.hole);
        EXPECT_EQ(outside.getRects().size(), c.pieces);
        EXPECT_EQ(area(outside), c.area);
        EXPECT_TRUE(disjoint(outside));
        for (const SDL_Rect& r : outside.getRects()) EXPECT_FALSE(SDL_HasIntersection(&r, &c.hole));
    }
}

TEST(ClipRegionTest, NestingIntersectsEveryPiece) {
    // A frame with a hole, then only a band across it: the band minus the hole remains.
    const ClipRegion region =
        ClipRegion({0, 0, 100, 100}).outside({40, 40, 20, 20}).inside({0, 45, 100, 10});
    // The band spans y 45 to 55 and meets the hole over x 40 to 60, leaving 1000 - 200 = 800.
    EXPECT_EQ(area(region), 100 * 10 - 20 * 10);
    EXPECT_TRUE(disjoint(region));
    EXPECT_TRUE(ClipRegion({0, 0, 10, 10}).inside({20, 20, 5, 5}).isEmpty());
    EXPECT_TRUE(ClipRegion({0, 0, 0, 10}).isEmpty());
}

}  // namespace
}  // namespace engine
