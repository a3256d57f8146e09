// Random taps, drags and back keys from a fixed seed: the game must neither crash nor lock up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

#include "host/desktop/GameHost.h"

namespace fs = std::filesystem;

namespace {

// A replay of `count` random inputs over the 320 × 480 design, ending with a settle that fails
// when nothing waits for the player any more.
std::string monkeyScript(unsigned seed, int count) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(0, 320), y(0, 480), pause(0, 0.6f);
    std::uniform_int_distribution<int> kind(0, 19);
    std::ostringstream script;
    for (int i = 0; i < count; ++i) {
        const int k = kind(random);
        if (k == 0) {
            script << "key back\n";
        } else if (k < 3) {
            script << "drag " << x(random) << ' ' << y(random) << ' ' << x(random) << ' ' << y(random)
                   << " 0.3\n";
        } else {
            script << "tap " << x(random) << ' ' << y(random) << '\n';
        }
        script << "wait " << pause(random) << '\n';
    }
    script << "settle 60\n";
    return script.str();
}

int runMonkey(unsigned seed, int count, std::optional<int> stage) {
    const fs::path dir = fs::temp_directory_path() /
                         ("monkey-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "monkey.txt") << monkeyScript(seed, count);
    host::HostOptions options;
    options.headless = true;
    options.dataDir = (dir / "data").string();
    options.scriptFile = (dir / "monkey.txt").string();
    options.resourceDir = KELVARO_RESOURCE_DIR;
    options.seed = seed;
    options.stage = stage;
    const host::GameHooks hooks = host::GameHooks::ofTheGame();
    const int status = host::GameHost(options, hooks).run();
    fs::remove_all(dir);
    return status;
}

}  // namespace

// One host run per test: CTest runs each in a process of its own, as a player's run would be.
class Monkey : public ::testing::TestWithParam<unsigned> {};

TEST_P(Monkey, RandomInputFromTheStartNeverCrashesOrLocksUp) {
    EXPECT_EQ(runMonkey(GetParam(), 300, std::nullopt), 0);
}

TEST_P(Monkey, RandomInputOnFloorOneNeverCrashesOrLocksUp) { EXPECT_EQ(runMonkey(GetParam(), 300, 1), 0); }

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::Values(1u, 2u, 3u));
