#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/render/DrawList.h"

namespace engine {

// A small headless frame, one design point a pixel, with helpers that build draw lists by hand.
class HeadlessFrame : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    void SetUp() override {
        window_ = SdlWindow::create({.frameWidth = kSize, .frameHeight = kSize, .headless = true});
        ASSERT_NE(window_, nullptr);
        list_.viewport = {kSize, kSize, 1, 1, 0, 0};
    }

    static TexturePtr solidTexture(Color4B color, int width = 4, int height = 4) {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < width * height; ++i)
            rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
        return std::make_shared<Texture2D>(width, height, std::move(rgba), "solid");
    }

    // A quad over `rect` turned clockwise by `degrees` around its centre, showing the part
    // `u0..u1` across the picture (swapped: mirrored).
    void addQuad(const Texture2D* texture, const Rect& rect, Color4B color = {},
                 float degrees = 0, float u0 = 0, float u1 = 1) {
        const Vec2 centre{rect.getMidX(), rect.getMidY()};
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        auto corner = [&](float x, float y, float u, float v) {
            const Vec2 d{x - centre.x, y - centre.y};
            return DrawVertex{{centre.x + d.x * c + d.y * s, centre.y - d.x * s + d.y * c},
                              color,
                              {u, v}};
        };
        const DrawVertex corners[4] = {corner(rect.getMinX(), rect.getMinY(), u0, 1),
                                       corner(rect.getMaxX(), rect.getMinY(), u1, 1),
                                       corner(rect.getMaxX(), rect.getMaxY(), u1, 0),
                                       corner(rect.getMinX(), rect.getMaxY(), u0, 0)};
        list_.addQuad(texture, corners);
    }

    FramePixels paint() {
        window_->drawFrame(list_);
        return window_->readFrame();
    }

    // Compares the frame pixel at (x, y counted from the bottom) with a colour, channel by
    // channel within a tolerance; with one point a pixel, x and y are design points.
    static void expectPixel(const FramePixels& pixels, Vec2 point, Color4B expected,
                            int tolerance = 0) {
        const Color4B got = pixels.getPixel(static_cast<int>(point.x),
                                            kSize - 1 - static_cast<int>(point.y));
        auto near = [tolerance](uint8_t a, uint8_t b) { return std::abs(a - b) <= tolerance; };
        EXPECT_TRUE(near(got.r, expected.r) && near(got.g, expected.g) &&
                    near(got.b, expected.b))
            << "at (" << point.x << ", " << point.y << "): got " << int(got.r) << ","
            << int(got.g) << "," << int(got.b) << " expected " << int(expected.r) << ","
            << int(expected.g) << "," << int(expected.b);
    }

    std::unique_ptr<SdlWindow> window_;
    DrawList list_;
};

inline constexpr Color4B kBlack{0, 0, 0, 255};
inline constexpr Color4B kWhite{255, 255, 255, 255};
inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};

}  // namespace engine
