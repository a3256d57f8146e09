// The explorer's speed: states and moves a second of a bounded search of floor one, with one
// worker process and with one a core.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "tools/explore/Explorer.h"

namespace {

void BM_ExploreFloorOne(benchmark::State& state) {
    engine::Log::setStderrLevel(engine::LogLevel::Error);
    explore::ExploreOptions options;
    options.resourceDir = KELVARO_RESOURCE_DIR;
    options.workDir = (std::filesystem::path(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") /
                       ("bench-explore-" + std::to_string(::getpid())))
                          .string();
    options.floors = {1};
    options.workerLog = "/dev/null";  // the game runs' own log lines would drown the figures
    options.maxStates = static_cast<size_t>(state.range(1));
    options.workers = state.range(0) > 0 ? static_cast<int>(state.range(0))
                                         : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    double states = 0, moves = 0;
    for (auto _ : state) {
        const explore::ExploreResult result = explore::Explorer(options).run();
        states += static_cast<double>(result.states.size());
        moves += static_cast<double>(result.moves);
    }
    std::filesystem::remove_all(options.workDir);
    state.counters["states/s"] = benchmark::Counter(states, benchmark::Counter::kIsRate);
    state.counters["moves/s"] = benchmark::Counter(moves, benchmark::Counter::kIsRate);
}
// Arguments: workers (0: one a core), the state limit.
BENCHMARK(BM_ExploreFloorOne)->Args({1, 40})->Args({0, 400})->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
