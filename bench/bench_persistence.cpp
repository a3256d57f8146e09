// The two writes the game makes most: a story flag (find the block's row, then save it) and an
// item (save the player row), each on its own connection to a real save file.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/FileUtils.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"
#include "game/persistence/Sqlite.h"

namespace {

// A save created as on the first start, in a fresh folder that is removed afterwards.
class FreshSave {
public:
    FreshSave() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kelvaro-bench-XXXXXX").string();
        folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
        engine::FileUtils::getInstance().setResourceRoot(KELVARO_RESOURCE_DIR);
        engine::FileUtils::getInstance().setWritablePath(folder_);
        ready_ = !folder_.empty() && Qv::Sqlite::getInstance()->initDbIfNeeded();
        if (!ready_) return;
        Qv::ModelPlayer::createDefaultPlayer();
        playerId_ = static_cast<unsigned int>(Qv::ModelPlayer::find().id);
        Qv::ModelPlayerFlag::createDefaultFlags(playerId_, 16);
    }
    ~FreshSave() {
        if (folder_.empty()) return;
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    bool ready() const { return ready_; }
    unsigned int playerId() const { return playerId_; }

private:
    std::string folder_;
    bool ready_ = false;
    unsigned int playerId_ = 0;
};

void flagWrite(benchmark::State& state) {
    FreshSave save;
    if (!save.ready()) return state.SkipWithError("no save file");
    unsigned int n = 0;
    for (auto _ : state) {
        Qv::ModelPlayerFlag::enFlag(save.playerId(), 3, n);
        n = (n + 1) % 32;
    }
}
BENCHMARK(flagWrite)->Unit(benchmark::kMicrosecond);

void itemAdd(benchmark::State& state) {
    FreshSave save;
    if (!save.ready()) return state.SkipWithError("no save file");
    Qv::PlayerDef player = Qv::ModelPlayer::find();
    long item = 0;
    for (auto _ : state) {
        Qv::ModelPlayer::addItem(player, item);
        item = (item + 1) % 96;
    }
}
BENCHMARK(itemAdd)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
