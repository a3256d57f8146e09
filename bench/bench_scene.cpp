// One frame of a busy scene: 1,000 sprites each running a looping move/rotate/fade sequence,
// updated and turned into a draw list by Director::drawScene. Target: under 1 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

namespace {

using namespace engine;

void setUpScene(int spriteCount) {
    Director& director = Director::getInstance();
    director.reset();
    director.setFrameSize(640, 960);
    director.setContentScaleFactor(2);
    director.setDesignResolutionSize(320, 480, ResolutionPolicy::ExactFit);
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    // The pixel data can stay empty because this benchmark only builds the draw list and paints
    // nothing.
    auto texture = std::make_shared<const Texture2D>(64, 64, std::vector<uint8_t>(), "bench");
    for (int i = 0; i < spriteCount; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(static_cast<float>(i * 37 % 320), static_cast<float>(i * 53 % 480));
        // Steps run from -3 to 3 across and -2 to 2 up, so sprite 0 moves by (-30, -20) in its
        // first half second.
        const Vec2 step(static_cast<float>(i % 7) - 3, static_cast<float>(i % 5) - 2);
        // The second half undoes the first: it moves and turns back and fades to 255 again. The
        // motion thus repeats every second without drifting, however many iterations are run.
        sprite->runAction(RepeatForever::create(Sequence::create(
            Spawn::create(MoveBy::create(0.5f, step * 10), RotateBy::create(0.5f, 90),
                          FadeTo::create(0.5f, 128)),
            Spawn::create(MoveBy::create(0.5f, step * -10), RotateBy::create(0.5f, -90),
                          FadeTo::create(0.5f, 255)))));
        scene->addChild(sprite, i % 3);
    }
    director.drawScene(1.0f / 60);  // the first frame drains the pool of the set-up
}

void SceneFrame(benchmark::State& state) {
    setUpScene(static_cast<int>(state.range(0)));
    Director& director = Director::getInstance();
    for (auto _ : state) {
        director.drawScene(1.0f / 60);
        // Keeps the compiler from treating the draw list as unused.
        benchmark::DoNotOptimize(director.getDrawList().vertices.data());
    }
    // Four vertices make a quad, so 1,000 drawn sprites show as 1,000; a lower figure means the
    // timed frame did less work.
    state.counters["quads"] = static_cast<double>(director.getDrawList().vertices.size() / 4);
    director.reset();
}

}  // namespace

// The argument is the sprite count, read through state.range(0).
BENCHMARK(SceneFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
