/*
 * Checks that a frame is scaled into a window with its aspect kept and centred, and that window
 * positions map back to frame pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend/sdl/FrameFit.h"

namespace engine {
namespace {

TEST(FrameFitTest, LetterboxKeepsTheAspectAndMapsClicksBackToFramePixels) {
    struct Case {
        const char* name;
        int windowWidth, windowHeight, frameWidth, frameHeight;
        SDL_FRect frameRect;
        Vec2 click;
        Vec2 framePixel;
    };
    // For the square window the scale is 568 / 1136 = 0.5, so the frame is 320 wide with borders
    // of (568 - 320) / 2 = 124; a click at x = 444 gives (444 - 124) / 0.5 = 640. A click on a
    // border is not clamped: 100 - 320 = -220.
    const Case cases[] = {
        {"same size", 640, 960, 640, 960, {0, 0, 640, 960}, {10, 20}, {10, 20}},
        {"wide window: borders left and right", 1280, 960, 640, 960, {320, 0, 640, 960},
         {330, 20}, {10, 20}},
        {"tall window: borders above and below", 640, 1920, 640, 960, {0, 480, 640, 960},
         {10, 500}, {10, 20}},
        {"half size", 320, 480, 640, 960, {0, 0, 320, 480}, {5, 10}, {10, 20}},
        {"tall frame in a square window", 568, 568, 640, 1136, {124, 0, 320, 568},
         {444, 568}, {640, 1136}},
        {"click on a border lands outside the frame", 1280, 960, 640, 960, {320, 0, 640, 960},
         {100, 480}, {-220, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FrameFit fit(c.windowWidth, c.windowHeight, c.frameWidth, c.frameHeight);
        const SDL_FRect rect = fit.getFrameRect();
        EXPECT_FLOAT_EQ(rect.x, c.frameRect.x);
        EXPECT_FLOAT_EQ(rect.y, c.frameRect.y);
        EXPECT_FLOAT_EQ(rect.w, c.frameRect.w);
        EXPECT_FLOAT_EQ(rect.h, c.frameRect.h);
        const Vec2 pixel = fit.frameFromWindow(c.click.x, c.click.y);
        EXPECT_NEAR(pixel.x, c.framePixel.x, 1e-3);
        EXPECT_NEAR(pixel.y, c.framePixel.y, 1e-3);
    }
}

TEST(FrameFitTest, WindowWithoutAreaStillMapsFinitely) {
    // A window of no size would give a scale of zero, and dividing by that gives infinity or NaN.
    // Only finiteness is asked for, not a particular position.
    const FrameFit fit(0, 0, 640, 960);
    const Vec2 pixel = fit.frameFromWindow(10, 10);
    EXPECT_TRUE(std::isfinite(pixel.x) && std::isfinite(pixel.y));
}

}  // namespace
}  // namespace engine
