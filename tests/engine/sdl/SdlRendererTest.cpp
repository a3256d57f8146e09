/*
 * Paints hand-built draw lists through a headless 64x64 window and compares single frame pixels
 * with the expected colours. A test fills list_, calls paint() and hands the result to
 * expectPixel(), whose y counts up from the bottom. The list keeps its contents between paints, so
 * tests that draw several independent pictures clear it first. Quads without a texture are drawn
 * as plain colour, and blending and clipping are tested both with and without one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HeadlessFrame.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using SdlRendererTest = HeadlessFrame;

struct Probe {
    Vec2 point;
    Color4B color;
};

// A 4x4 picture in quarters: red, green on top, blue, white below. (Triangles of the software
// renderer squeeze a picture by one texel, which a 2x2 picture turned by 45° would not survive.)
TexturePtr quarteredTexture() {
    std::vector<uint8_t> rgba;
    // Rows run from the top of the picture down, so y < 2 is the upper half.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const Color4B c = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return std::make_shared<Texture2D>(4, 4, std::move(rgba), "quarters");
}

TEST_F(SdlRendererTest, TexturedQuadCoversTheTurnedCorners) {
    struct Case {
        float degrees;
        bool mirrored;
        std::vector<Probe> probes;  // top left, top right, bottom left, bottom right
    };
    // The quad spans 16 to 48 with its centre at (32, 32), so each probe lies 8 pixels from the
    // centre both ways, in the middle of one quarter.
    const Vec2 tl{24, 40}, tr{40, 40}, bl{24, 24}, br{40, 24};
    // Turns are clockwise: at 90 degrees the blue from the bottom left moves to the top left.
    // Mirroring comes before the turn, so mirrored at 90 degrees the top left shows white. The
    // diamond's tips are 16 * sqrt(2), about 22.6, from the centre: a probe 20 away is covered,
    // while (47, 47), off by 15 both ways, is not.
    const std::vector<Case> cases = {
        {0, false, {{tl, kRed}, {tr, kGreen}, {bl, kBlue}, {br, kWhite}}},
        {90, false, {{tl, kBlue}, {tr, kRed}, {bl, kWhite}, {br, kGreen}}},
        {180, false, {{tl, kWhite}, {tr, kBlue}, {bl, kGreen}, {br, kRed}}},
        {270, false, {{tl, kGreen}, {tr, kWhite}, {bl, kRed}, {br, kBlue}}},
        {0, true, {{tl, kGreen}, {tr, kRed}, {bl, kWhite}, {br, kBlue}}},
        {90, true, {{tl, kWhite}, {tr, kGreen}, {bl, kBlue}, {br, kRed}}},
        {180, true, {{tl, kBlue}, {tr, kWhite}, {bl, kRed}, {br, kGreen}}},
        {270, true, {{tl, kRed}, {tr, kBlue}, {bl, kGreen}, {br, kWhite}}},
        // A diamond: its tips are covered, the corners of the unturned square are not.
        {45, false,
         {{{32.5f, 52}, kRed},
          {{52, 32.5f}, kGreen},
          {{32.5f, 12}, kWhite},
          {{12, 32.5f}, kBlue},
          {{47, 47}, kBlack},
          {{17, 17}, kBlack},
          {{17, 47}, kBlack},
          {{47, 17}, kBlack}}},
    };
    const TexturePtr texture = quarteredTexture();
    for (const Case& c : cases) {
        SCOPED_TRACE("turned by " + std::to_string(c.degrees) + (c.mirrored ? ", mirrored" : ""));
        list_.clear();
        addQuad(texture.get(), {16, 16, 32, 32}, kWhite, c.degrees, c.mirrored ? 1 : 0,
                c.mirrored ? 0 : 1);
        const FramePixels pixels = paint();
        for (const Probe& probe : c.probes) expectPixel(pixels, probe.point, probe.color);
    }
}

TEST_F(SdlRendererTest, SquareQuadsShowEveryTexelOfTheirFrame) {
    // Eight texels in a row, each its own shade of red.
    std::vector<uint8_t> rgba;
    // The shades run 10, 40, up to 220, far enough apart for a neighbouring texel to be noticed
    // and still within a byte.
    for (int i = 0; i < 8; ++i)
        rgba.insert(rgba.end(), {static_cast<uint8_t>(30 * i + 10), 0, 0, 255});
    const TexturePtr strip = std::make_shared<Texture2D>(8, 1, std::move(rgba), "strip");
    struct Case {
        const char* name;
        float u0, u1;
        int firstTexel, step;
    };
    // The middle frame runs from 0.25 to 0.75 of eight texels, so it shows texels 2 to 5. The
    // mirrored one starts at texel 7 and counts down.
    const Case cases[] = {
        {"whole picture", 0, 1, 0, 1},
        {"atlas frame of the middle texels", 0.25f, 0.75f, 2, 1},
        {"mirrored", 1, 0, 7, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list_.clear();
        addQuad(strip.get(), {0, 0, 64, 8}, kWhite, 0, c.u0, c.u1);
        const FramePixels pixels = paint();
        // For the middle frame this is 0.5 * 8 = 4 texels, each 64 / 4 = 16 pixels wide. Rounding
        // keeps a float error from dropping a texel.
        const int texels = static_cast<int>(std::lround(std::fabs(c.u1 - c.u0) * 8));
        const int width = 64 / texels;
        for (int k = 0; k < texels; ++k) {
            const auto shade = static_cast<uint8_t>(30 * (c.firstTexel + k * c.step) + 10);
            // Probes the first and last pixel of each texel, where a picture squeezed or shifted
            // by a pixel would show the neighbour. In the whole picture, texel 1 is checked at x =
            // 8 and x = 15 for shade 40.
            for (int x : {k * width, k * width + width - 1})
                expectPixel(pixels, {static_cast<float>(x), 4}, {shade, 0, 0, 255});
        }
    }
}

TEST_F(SdlRendererTest, TextureCoordinatesJustPastTheEdgeStillDraw) {
    const TexturePtr texture = solidTexture(kGreen);
    // u ends slightly beyond 1, and the 30 degree turn keeps the quad from being axis-aligned.
    // Such an overshoot must not make the quad vanish.
    addQuad(texture.get(), {16, 16, 32, 32}, kWhite, 30, 0, 1.0001f);
    expectPixel(paint(), {32, 32}, kGreen);
}

TEST_F(SdlRendererTest, VertexColourTintsTheTexture) {
    const TexturePtr texture = solidTexture(kWhite);
    // The vertex colour multiplies the texel, so over white it comes out unchanged; the tolerance
    // allows for rounding.
    addQuad(texture.get(), {0, 0, 64, 64}, {255, 128, 0, 255});
    expectPixel(paint(), {32, 32}, {255, 128, 0, 255}, 2);
}

TEST_F(SdlRendererTest, HalfTransparentQuadBlendsOverTheClearColour) {
    struct Case {
        Color4B quad;
        Color4B clear;
        Color4B expected;
    };
    // An alpha of 128 lets 127/255 of the background through: white over black gives 255 * 128 /
    // 255 = 128, black over white gives 255 * 127 / 255 = 127.
    const Case cases[] = {
        {{255, 255, 255, 128}, kBlack, {128, 128, 128, 255}},
        {{0, 0, 0, 128}, kWhite, {127, 127, 127, 255}},
    };
    const TexturePtr texture = solidTexture(kWhite);
    for (const Case& c : cases) {
        // The cast is needed because a braced range must have a single element type, and a bare
        // nullptr has its own.
        for (const Texture2D* used : {static_cast<const Texture2D*>(nullptr), texture.get()}) {
            SCOPED_TRACE(used ? "textured" : "plain colour");
            list_.clear();
            list_.clearColor = c.clear;
            addQuad(used, {0, 0, 64, 64}, c.quad);
            expectPixel(paint(), {32, 32}, c.expected, 2);
        }
    }
}

TEST_F(SdlRendererTest, ClipsCutTheQuads) {
    struct Clip {
        Rect rect;
        bool inverted;
    };
    struct Case {
        const char* name;
        std::vector<Clip> clips;
        std::vector<Probe> probes;
    };
    // Half-white quads, so a pixel painted twice would come out lighter than 128.
    const Color4B grey{128, 128, 128, 255};
    // The nested clips 0 to 40 and 24 to 64 leave only 24 to 40 both ways, so (32, 32) is painted
    // while (16, 16) and (48, 48) are not. In the last case the hole splits the parent into a
    // lower and an upper band, and (4, 16) stays black because the parent excludes it although the
    // hole does not.
    const std::vector<Case> cases = {
        {"inside",
         {{{16, 16, 32, 32}, false}},
         {{{32, 32}, grey}, {{8, 32}, kBlack}, {{32, 56}, kBlack}}},
        {"outside",
         {{{16, 16, 32, 32}, true}},
         {{{32, 32}, kBlack}, {{8, 32}, grey}, {{56, 32}, grey}, {{32, 8}, grey}, {{32, 56}, grey},
          {{8, 8}, grey}, {{56, 56}, grey}}},
        {"nested inside: intersection",
         {{{0, 0, 40, 40}, false}, {{24, 24, 40, 40}, false}},
         {{{32, 32}, grey}, {{16, 16}, kBlack}, {{48, 48}, kBlack}}},
        {"outside within a parent",
         {{{8, 8, 48, 48}, false}, {{24, 24, 16, 16}, true}},
         {{{4, 4}, kBlack}, {{12, 12}, grey}, {{32, 12}, grey}, {{32, 32}, kBlack},
          {{52, 32}, grey}, {{60, 60}, kBlack}}},
        {"hole reaching past the parent",
         {{{8, 8, 48, 48}, false}, {{0, 24, 64, 16}, true}},
         {{{32, 16}, grey}, {{32, 48}, grey}, {{32, 32}, kBlack}, {{4, 16}, kBlack}}},
    };
    const TexturePtr white = solidTexture(kWhite);
    for (const Case& c : cases) {
        for (const Texture2D* texture : {static_cast<const Texture2D*>(nullptr), white.get()}) {
            SCOPED_TRACE(std::string(c.name) + (texture ? ", textured" : ", plain colour"));
            list_.clear();
            // Clips are pushed in the order listed, the parent first, and apply to what is added
            // while they are on the stack. The pops after the quad balance them.
            for (const Clip& clip : c.clips) list_.pushClip(clip.rect, clip.inverted);
            addQuad(texture, {0, 0, 64, 64}, {255, 255, 255, 128});
            for (size_t i = 0; i < c.clips.size(); ++i) list_.popClip();
            const FramePixels pixels = paint();
            for (const Probe& probe : c.probes) expectPixel(pixels, probe.point, probe.color, 2);
        }
    }
}

TEST_F(SdlRendererTest, PoppedClipNoLongerCuts) {
    list_.pushClip({0, 0, 8, 8}, false);
    list_.popClip();
    // The probe at (32, 32) is far outside the popped 8x8 clip, so red there shows that the clip
    // is gone.
    addQuad(nullptr, {0, 0, 64, 64}, kRed);
    expectPixel(paint(), {32, 32}, kRed);
}

TEST_F(SdlRendererTest, OutsideTheDesignAreaStaysBlack) {
    // A show-all viewport with 16-pixel borders left and right, two pixels a point.
    list_.viewport = {kSize, kSize, 2, 2, 16, 0};
    // The clear colour fills only the design area, pixels 16 to 47; the borders stay black.
    list_.clearColor = kBlue;
    const FramePixels empty = paint();
    expectPixel(empty, {8, 32}, kBlack);
    expectPixel(empty, {32, 32}, kBlue);
    expectPixel(empty, {56, 32}, kBlack);

    // In pixels the quad runs from -20 * 2 + 16 = -24 to 44 * 2 + 16 = 104, wider than the whole
    // frame, so the cuts at 16 and 47 come from the viewport. The probes are frame pixels here,
    // not design points.
    addQuad(nullptr, {-20, 0, 64, 32}, kRed);  // reaches past the design area on both sides
    const FramePixels drawn = paint();
    expectPixel(drawn, {15, 32}, kBlack);
    expectPixel(drawn, {16, 32}, kRed);
    expectPixel(drawn, {47, 32}, kRed);
    expectPixel(drawn, {48, 32}, kBlack);
}

TEST_F(SdlRendererTest, TexturesAreKeyedByIdAndEvictedWhenIdle) {
    const SdlTextureCache& cache = window_->getRenderer().getTextureCache();
    TexturePtr red = solidTexture(kRed);
    addQuad(red.get(), {0, 0, 64, 64});
    expectPixel(paint(), {32, 32}, kRed);
    EXPECT_EQ(cache.size(), 1u);

    // A new texture, perhaps at the freed address, is uploaded anew.
    red.reset();
    const TexturePtr green = solidTexture(kGreen);
    // The list was given only a raw pointer to the red texture, which has just been released, so
    // it must be cleared before the next paint.
    list_.clear();
    addQuad(green.get(), {0, 0, 64, 64});
    expectPixel(paint(), {32, 32}, kGreen);
    // The red texture's entry is still there: entries leave after being idle, not when their
    // Texture2D goes away.
    EXPECT_EQ(cache.size(), 2u);

    list_.clear();
    // The bound is inclusive, giving one frame more than the limit, so that even the green
    // texture, used in the last paint, is idle for long enough.
    for (uint64_t frame = 0; frame <= SdlTextureCache::kIdleFramesBeforeEviction; ++frame)
        window_->drawFrame(list_);
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(SdlRendererTest, MalformedCommandsAreSkippedWithAWarning) {
    std::vector<std::string> warnings;
    const int sink = Log::addSink([&](const LogEntry& entry) {
        if (entry.level == LogLevel::Warning) warnings.push_back(entry.message);
    });
    // A picture without pixels, which cannot be drawn; its name is expected in the warning.
    const TexturePtr empty = std::make_shared<Texture2D>(0, 0, std::vector<uint8_t>{}, "empty.png");
    addQuad(empty.get(), {0, 0, 64, 64});
    addQuad(nullptr, {0, 0, 32, 32}, kRed);
    // This must come right after the red quad is added, while back() is still the command that
    // draws it.
    list_.commands.back().indexCount += 600;  // runs past the indices
    list_.popClip();                        // never pushed
    // A valid quad after all the malformed commands: it must still be drawn, so a bad command is
    // skipped by itself and does not end the frame.
    addQuad(nullptr, {32, 32, 32, 32}, kGreen);
    const FramePixels pixels = paint();
    // The sink refers to the local vector of warnings, so it is removed before that vector goes
    // out of scope.
    Log::removeSink(sink);

    // Both the quad with the empty texture and the red one cover this point, so black means that
    // neither was drawn.
    expectPixel(pixels, {16, 16}, kBlack);
    expectPixel(pixels, {48, 48}, kGreen);
    // Looks for a part of the text in all the warnings, so neither their order nor their exact
    // wording matters.
    auto logged = [&](const std::string& part) {
        return std::any_of(warnings.begin(), warnings.end(),
                           [&](const std::string& w) { return w.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(logged("empty.png"));
    EXPECT_TRUE(logged("past its indices"));
    EXPECT_TRUE(logged("pops a clip"));
}

}  // namespace
}  // namespace engine
