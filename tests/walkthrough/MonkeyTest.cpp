// Random taps, drags and back keys from a fixed seed, over a save that holds a random item and
// may be hostile (cut short, a damaged page, absurd values): the game must neither crash nor lock
// up, and at the end the touches belong to the floor, to a module that shows something or to a
// scene with buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

#include "game/app/GameApplication.h"
#include "engine/core/FileUtils.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/Sqlite.h"
#include "host/desktop/DesktopPlugins.h"
#include "host/desktop/GameHost.h"

namespace fs = std::filesystem;

namespace {

// The taps that open floor four's door and start the boss fight: the code lock, the question,
// the wand of light and the rope.
const char* const bossFight = R"(wait 1
settle
tapobj 1
read
tapnode 17/2/101
tapnode 17/2/101
tapnode 17/2/102
tapnode 17/2/102
tapnode 17/2/102
tapnode 17/2/102
tapnode 17/2/102
tapnode 17/2/102
tapnode 17/2/102
tapnode 17/2/103
tapnode 17/2/103
tapnode 17/2/103
tapnode 17/2/103
tapnode 17/2/103
read
settle
tapnode 12/1
read
tapnode 14/2
read
settle
tapitem 42
tapitem 42
read
tapnode 14/2
read
settle
tapitem 46
tapitem 46
read
tapnode 14/2
read
settle
)";

// A replay of `count` random inputs over the 320 × 480 design after the `prefix` commands,
// ending with a settle that fails when nothing waits for the player any more.
std::string monkeyScript(unsigned seed, int count, const std::string& prefix = "") {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(0, 320), y(0, 480), pause(0, 0.6f);
    std::uniform_int_distribution<int> kind(0, 19);
    std::ostringstream script;
    script << prefix;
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

// A save in `dataDir` from an earlier run: a random item held, then, by the seed, left as it is,
// cut short, damaged in a few random bytes, or given absurd values.
void writeHostileSave(const fs::path& dataDir, unsigned seed) {
    std::mt19937 random(seed * 7919u + 1);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoot(KELVARO_RESOURCE_DIR);
    files.setWritablePath(dataDir.string() + "/");
    Qv::Sqlite* database = Qv::Sqlite::getInstance();
    database->initDbIfNeeded();
    Qv::PlayerDef player = Qv::ModelPlayer::find();
    Qv::ModelPlayer::addItem(player, std::uniform_int_distribution<long>(0, 95)(random));
    const std::string path = database->dbPath();
    const auto size = static_cast<long>(fs::file_size(path));
    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 1: fs::resize_file(path, static_cast<uintmax_t>(std::uniform_int_distribution<long>(0, size - 1)(random))); break;
    case 2: {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        for (int i = 0; i < 8; ++i) {
            file.seekp(std::uniform_int_distribution<long>(0, size - 1)(random));
            file.put(static_cast<char>(random()));
        }
        break;
    }
    case 3:
        database->update("UPDATE players SET gold = " + std::to_string(static_cast<int32_t>(random())) +
                         ", systemFlag = " + std::to_string(static_cast<int32_t>(random())) +
                         ", items2 = -1; UPDATE playerFlags SET flag = abs(random()) % 4294967296 - 2147483648");
        break;
    default: break;
    }
    // The game starts as a new process would: nothing of this save kept in memory.
    files.setWritablePath((dataDir.parent_path() / "elsewhere").string() + "/");
    database->generation();
}

int runMonkey(unsigned seed, int count, std::optional<int> stage, const std::string& prefix = "") {
    const fs::path dir = fs::temp_directory_path() /
                         ("monkey-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // A scripted prefix needs the save that --stage makes; the other runs start from a hostile one.
    if (prefix.empty()) writeHostileSave(dir / "data", seed);
    std::ofstream(dir / "monkey.txt") << monkeyScript(seed, count, prefix);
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

TEST_P(Monkey, RandomInputDuringTheBossFightNeverCrashesOrLocksUp) {
    EXPECT_EQ(runMonkey(GetParam(), 300, 4, bossFight), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::Values(1u, 2u, 3u));
