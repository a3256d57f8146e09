/*
 * Draws the fixture floor into a headless window and reads the frame back, to check that tiles,
 * objects and the hero are painted on their cells. After one step the harness hands over its draw
 * list, and the pixel at the centre of each probed cell is compared with the colour expected
 * there.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "FloorTest.h"
#include "engine/backend/sdl/SdlWindow.h"

namespace Qv::testing {
namespace {

using FloorScreenshotTest = FloorTest;

TEST_F(FloorScreenshotTest, FixtureFloorShowsTilesObjectsAndPersonsOnTheirCells) {
    step();
    const auto window = engine::SdlWindow::create({.frameWidth = 320, .frameHeight = 480, .headless = true});
    ASSERT_NE(window, nullptr);
    window->drawFrame(harness->drawList());
    const engine::FramePixels pixels = window->readFrame();

    struct Probe {
        const char* what;
        engine::Vec2 address;
        engine::Color3B colour;
    };
    // Black stands for a cell on which nothing was drawn.
    const std::vector<Probe> probes = {
        {"floor tile", {7, 7}, {40, 120, 40}},
        {"wall tile", {6, 2}, {90, 60, 30}},
        {"chest", {5, 3}, {200, 160, 0}},
        {"rug over its tile", {8, 6}, {250, 250, 0}},
        {"cell without a tile", {7, 11}, {0, 0, 0}},
        {"cell past the end of a short row", {9, 10}, {0, 0, 0}},
    };
    auto pixelAt = [&](engine::Vec2 address) {
        const engine::Point centre = cellCentre(address);
        // Floor points count y from the bottom and frame rows count from the top, so in a frame of
        // 480 rows y 0 becomes row 479.
        return pixels.getPixel(static_cast<int>(centre.x), 479 - static_cast<int>(centre.y));
    };
    for (const Probe& probe : probes) {
        const engine::Color4B got = pixelAt(probe.address);
        EXPECT_TRUE(got.r == probe.colour.r && got.g == probe.colour.g && got.b == probe.colour.b) << probe.what << ": " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
    // The hero faces down in one of the poses of its walk on the spot.
    const engine::Color4B hero = pixelAt({3, 3});
    EXPECT_EQ(hero.r, 60);
    EXPECT_EQ(hero.b, 220);
    // The picture is saved only if the variable is set; otherwise the test writes no file.
    if (const char* folder = std::getenv("KELVARO_SHOT_DIR")) pixels.savePng(std::string(folder) + "/floor_91.png");
}

}  // namespace
}  // namespace Qv::testing
