// 1,000 moving textured sprites painted offscreen at 640x960: through the engine (sprites moved
// by actions, the director's frame, the draw list painted by SdlRenderer) and through raw SDL
// loops drawing the same quads with the same texture. Prints engine ÷ raw at the end. On a busy
// machine, run with --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/testing/Harness.h"

namespace {

// Sprite count behind each benchmark's drawing loop and its items-per-second figure, so the
// timings cover the same amount of work.
constexpr int kSprites = 1000;
constexpr int kFrameWidth = 640;
constexpr int kFrameHeight = 960;
constexpr int kPictureSize = 64;  // pixels: 32 points at content scale 2
constexpr float kFrameTime = 1.0f / 60;
// Length of one leg of the swing; out and back takes twice this, 2 seconds.
constexpr float kSwingSeconds = 1.0f;

engine::SdlWindow& window() {
    // Built on the first call and then reused, so the engine and both raw loops paint through the
    // same SDL renderer.
    static const std::unique_ptr<engine::SdlWindow> shared = engine::SdlWindow::create(
        {.frameWidth = kFrameWidth, .frameHeight = kFrameHeight, .headless = true});
    return *shared;
}

// A disc with soft edges, so that blending is exercised.
engine::TexturePtr discTexture() {
    std::vector<uint8_t> rgba;
    const float radius = kPictureSize * 0.5f;
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x) {
            // Distance from the pixel's centre to the disc's centre; the 0.5 moves from the
            // pixel's corner to its middle.
            const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
            // Opaque inside the disc, fading over the last pixel. For x = 0, y = 32, d is about
            // 31.5, so alpha is about 0.5 and is stored as 126; the corner pixel has d of about
            // 44.5 and gets 0.
            const float alpha = std::clamp(radius - d, 0.0f, 1.0f);
            // Red and green reach at most 4 * 63 = 252, so they fit in a byte.
            rgba.insert(rgba.end(), {static_cast<uint8_t>(4 * x), static_cast<uint8_t>(4 * y),
                                     200, static_cast<uint8_t>(255 * alpha)});
        }
    return std::make_shared<engine::Texture2D>(kPictureSize, kPictureSize, std::move(rgba), "disc");
}

// Where sprite i starts and how far it swings, in frame pixels (y from the top).
struct Swing {
    float x, y, dx, dy;
};
// Depends on i alone, so all three benchmarks place and move sprite i alike. The modulo keeps the
// resting quad inside the frame, though the swing may carry it over an edge. For i = 1 the start
// is (69, 85) and the swing (-20, -12).
Swing swingOf(int i) {
    return {static_cast<float>((i * 37) % (kFrameWidth - kPictureSize) + kPictureSize / 2),
            static_cast<float>((i * 53) % (kFrameHeight - kPictureSize) + kPictureSize / 2),
            static_cast<float>((i % 7) * 10 - 30), static_cast<float>((i % 5) * 12 - 24)};
}
// Out and back: the offset reached `t` seconds into the motion.
float swingShare(double t) {
    // Folds time into one 2-second cycle: at t = 1.5 the phase is 1.5, which the next line mirrors
    // to a share of 0.5 on the way back.
    const double phase = std::fmod(t, 2 * kSwingSeconds) / kSwingSeconds;
    return static_cast<float>(phase <= 1 ? phase : 2 - phase);
}

void engineSprites(benchmark::State& state) {
    engine::SdlWindow& target = window();
    engine::testing::Harness harness(kFrameWidth, kFrameHeight);
    engine::Director& director = engine::Director::getInstance();
    director.setContentScaleFactor(2);
    // A design size of half the frame makes one point two pixels on both axes, hence the halving
    // of positions and offsets below.
    director.setDesignResolutionSize(320, 480, engine::ResolutionPolicy::ExactFit);
    const engine::TexturePtr texture = discTexture();
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        const Swing swing = swingOf(i);
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        // Swing counts y down from the top while the engine counts it up from the bottom, so y is
        // flipped here and dy negated below. Sprite 1 at pixel (69, 85) goes to point (34.5,
        // 437.5), with an offset of (-10, 6).
        sprite->setPosition(swing.x / 2, (kFrameHeight - swing.y) / 2);
        const engine::Vec2 offset{swing.dx / 2, -swing.dy / 2};
        // Two opposite moves of equal length bring the sprite back to its start every 2 seconds,
        // the same path that swingShare gives the raw loops.
        sprite->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(kSwingSeconds, offset),
                                     engine::MoveBy::create(kSwingSeconds, offset * -1))));
        scene->addChild(sprite);
    }
    director.runWithScene(scene);
    for (auto _ : state) {
        director.drawScene(kFrameTime);
        target.drawFrame(director.getDrawList());
        // SDL may queue draw commands; flushing runs them inside the timed iteration. The raw
        // loops flush too, which keeps the times comparable.
        SDL_RenderFlush(target.getSdlRenderer());
    }
    // Each quad takes two triangles, so 6 indices, and a full frame has 6,000. Any other count in
    // the last frame turns the run into an error, since its time would not be for the same work.
    if (director.getDrawList().indices.size() != kSprites * 6)
        state.SkipWithError("the scene did not draw every sprite");
    state.SetItemsProcessed(state.iterations() * kSprites);
}
// All three benchmarks must keep the same time unit, because the ratios divide their reported
// times directly.
BENCHMARK(engineSprites)->Unit(benchmark::kMillisecond);

// The picture uploaded as the engine uploads it: converted once to ARGB8888.
SDL_Texture* uploadRaw(SDL_Renderer* renderer, const engine::Texture2D& picture) {
    // Both formats use four bytes a pixel, so the converted copy has the same size and the same
    // row pitch of 256 bytes.
    std::vector<uint8_t> converted(picture.getPixels().size());
    SDL_ConvertPixels(kPictureSize, kPictureSize, SDL_PIXELFORMAT_RGBA32,
                      picture.getPixels().data(), kPictureSize * 4, SDL_PIXELFORMAT_ARGB8888,
                      converted.data(), kPictureSize * 4);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kPictureSize, kPictureSize);
    SDL_UpdateTexture(texture, nullptr, converted.data(), kPictureSize * 4);
    // Blending makes the raw loops mix the disc's soft edge with the background instead of
    // overwriting it. The caller must destroy the returned texture.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// The quads moved by hand and painted by one SDL_RenderGeometry call a frame.
void rawGeometry(benchmark::State& state) {
    SDL_Renderer* renderer = window().getSdlRenderer();
    SDL_Texture* texture = uploadRaw(renderer, *discTexture());
    std::vector<SDL_Vertex> vertices(kSprites * 4);
    std::vector<int> indices;
    // Two triangles share the diagonal from corner 0 to corner 2. Sprite 2 owns vertices 8 to 11,
    // so its indices are 8, 9, 10, 8, 10, 11. They don't change between frames and are built once,
    // outside the timing.
    for (int i = 0; i < kSprites; ++i)
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(i * 4 + k);
    double time = 0;
    const float half = kPictureSize * 0.5f;
    for (auto _ : state) {
        // Advances by a fixed step, not by the clock, so the positions drawn don't depend on the
        // machine's speed.
        time += kFrameTime;
        const float share = swingShare(time);
        for (int i = 0; i < kSprites; ++i) {
            const Swing s = swingOf(i);
            const float x = s.x + s.dx * share;
            const float y = s.y + s.dy * share;
            const SDL_Color white{255, 255, 255, 255};
            // Corners run bottom left, bottom right, top right, top left. SDL's y grows downwards,
            // so the bottom is y + half and takes texture row 1. White leaves the texture's
            // colours unchanged.
            vertices[i * 4 + 0] = {{x - half, y + half}, white, {0, 1}};
            vertices[i * 4 + 1] = {{x + half, y + half}, white, {1, 1}};
            vertices[i * 4 + 2] = {{x + half, y - half}, white, {1, 0}};
            vertices[i * 4 + 3] = {{x - half, y - half}, white, {0, 0}};
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderFlush(renderer);
    }
    // The renderer outlives this benchmark, so the texture has to be released here.
    SDL_DestroyTexture(texture);
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(rawGeometry)->Unit(benchmark::kMillisecond);

// The quads moved by hand and painted by one SDL_RenderCopyF each.
void rawCopy(benchmark::State& state) {
    SDL_Renderer* renderer = window().getSdlRenderer();
    SDL_Texture* texture = uploadRaw(renderer, *discTexture());
    double time = 0;
    const float half = kPictureSize * 0.5f;
    for (auto _ : state) {
        time += kFrameTime;
        const float share = swingShare(time);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < kSprites; ++i) {
            const Swing s = swingOf(i);
            // Rounded to whole pixels, unlike the quads in rawGeometry. Sprite 1 after one frame
            // has its left edge at about 36.67 and is drawn at 37.
            const SDL_FRect destination{std::round(s.x + s.dx * share - half),
                                        std::round(s.y + s.dy * share - half),
                                        static_cast<float>(kPictureSize),
                                        static_cast<float>(kPictureSize)};
            SDL_RenderCopyF(renderer, texture, nullptr, &destination);
        }
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyTexture(texture);
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(rawCopy)->Unit(benchmark::kMillisecond);

// Console output as usual, and each benchmark's time a frame kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The key leaves out the aggregate's suffix, and medians are reported after the single
        // repetitions, so the median overwrites their times.
        for (const Run& run : runs)  // with repetitions, the medians
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                seconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void printRatios() const {
        const auto engine = seconds_.find("engineSprites");
        // A command-line filter can leave benchmarks out; without the engine's time there is no
        // ratio, and a missing raw loop is skipped below.
        if (engine == seconds_.end()) return;
        for (const char* raw : {"rawCopy", "rawGeometry"}) {
            const auto baseline = seconds_.find(raw);
            if (baseline != seconds_.end())
                std::printf("engine / %s = %.2f (target <= 1.3 against the raw loop)\n", raw,
                            engine->second / baseline->second);
        }
    }

private:
    // Time a frame by function name, in the unit the benchmark was registered with, here
    // milliseconds; the unit cancels out in the ratios.
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever remains is a mistyped or foreign
    // argument and ends the program before any timing.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
