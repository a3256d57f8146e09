// The whole game through the desktop host, headless: start-up to the first frame, replay speed
// (game seconds per wall-clock second, target at least 200) and the peak memory of a run.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "host/desktop/GameHost.h"

namespace fs = std::filesystem;

namespace {

const fs::path workDir = fs::temp_directory_path() / ("bench-game-" + std::to_string(::getpid()));

int runHost(const std::string& script, const fs::path& dataDir, std::optional<int> stage) {
    fs::create_directories(workDir);
    const fs::path file = workDir / "script.txt";
    std::ofstream(file) << script;
    host::HostOptions options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.scriptFile = file.string();
    options.resourceDir = KELVARO_RESOURCE_DIR;
    options.seed = 1;
    options.stage = stage;
    return host::GameHost(options, host::GameHooks::ofTheGame()).run();
}

// From nothing to the first frame drawn, then out; `fresh` starts without a save.
void startToFirstFrame(benchmark::State& state, bool fresh) {
    engine::Log::setStderrLevel(engine::LogLevel::Error);
    const fs::path data = workDir / "data-start";
    for (auto _ : state) {
        if (fresh) fs::remove_all(data);
        if (runHost("wait 0.0166\nquit\n", data, std::nullopt) != 0) state.SkipWithError("host failed");
    }
}
void BM_StartToFirstFrame(benchmark::State& state) { startToFirstFrame(state, false); }
void BM_StartToFirstFrameCreatingTheSave(benchmark::State& state) { startToFirstFrame(state, true); }
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstFrameCreatingTheSave)->Unit(benchmark::kMillisecond);

// A minute of play on floor one with taps every half second; reports game seconds per second
// of wall time and the process's peak resident memory.
void BM_ReplaySpeedOnFloorOne(benchmark::State& state) {
    engine::Log::setStderrLevel(engine::LogLevel::Error);
    std::string script;
    for (int i = 0; i < 120; ++i)
        script += "tap " + std::to_string(40 + (i * 37) % 240) + " " + std::to_string(120 + (i * 53) % 300) +
                  "\nwait 0.5\n";
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (runHost(script, workDir / "data-replay", 1) != 0) state.SkipWithError("host failed");
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += 120 * (0.5 + 2.0 / 60);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ReplaySpeedOnFloorOne)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(workDir);
    return 0;
}
