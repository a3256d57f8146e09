// Route searches on the largest floor grid (28 × 31) in their worst cases: the literal A* with its
// list scans, the same A* with the cell index, and a plain breadth-first search answering the same
// requests as the baseline. The ratios to the baseline are printed after the table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/floor/RouteInspector.h"
#include "tests/game/pathfinding/BreadthFirstRoute.h"

namespace {

constexpr int width = 28;
constexpr int height = 31;

struct Scenario {
    std::string name;
    std::vector<int> grid;
    engine::Point from;
    engine::Point to;
    int objectId;
    std::vector<engine::Point> baselineGoals;  // the searches the fallback makes
};

int indexOf(engine::Point p) { return static_cast<int>(p.x) + static_cast<int>(p.y) * width; }

std::vector<int> openGrid() { return std::vector<int>(width * height, 1); }

// Walls on every odd row, open at the right end and the left end in turn.
std::vector<int> serpentineGrid() {
    std::vector<int> grid = openGrid();
    for (int y = 1; y < height; y += 2)
        for (int x = 0; x < width; ++x)
            if (x != ((y / 2) % 2 == 0 ? width - 1 : 0)) grid[x + y * width] = 0;
    return grid;
}

// An open grid with a square ring of walls at `radius` cells around the centre.
std::vector<int> ringedGrid(int radius) {
    std::vector<int> grid = openGrid();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (std::max(std::abs(x - 13), std::abs(y - 15)) == radius) grid[x + y * width] = 0;
    return grid;
}

std::vector<Scenario> scenarios() {
    const engine::Point centre(13, 15);
    std::vector<int> walledObject = ringedGrid(2);
    walledObject[indexOf(centre)] = 0;
    // Corner to corner both ways, a long winding corridor, a walled-in walkable cell, and an
    // object whose four walkable neighbours are walled in (four failing searches).
    return {
        {"FarCorner", openGrid(), {0, 0}, {27, 30}, -1, {{27, 30}}},
        {"ReverseCorner", openGrid(), {27, 30}, {0, 0}, -1, {{0, 0}}},
        {"Serpentine", serpentineGrid(), {0, 0}, {0, 30}, -1, {{0, 30}}},
        {"UnreachableCell", ringedGrid(1), {0, 0}, centre, -1, {centre}},
        {"ObjectWalledIn", walledObject, {0, 0}, centre, 5,
         {{13, 16}, {13, 14}, {12, 15}, {14, 15}}},
    };
}

void inspect(benchmark::State& state, const Scenario& scenario, Qv::AStarLookup lookup) {
    const Qv::RouteInspector inspector(lookup);
    for (auto _ : state)
        benchmark::DoNotOptimize(inspector.inspectRoute(scenario.grid, width, height,
                                                        scenario.objectId, scenario.from,
                                                        scenario.to));
}

void breadthFirst(benchmark::State& state, const Scenario& scenario) {
    for (auto _ : state)
        for (engine::Point goal : scenario.baselineGoals)
            benchmark::DoNotOptimize(breadthFirstRoute(scenario.grid, width, height,
                                                       indexOf(scenario.from), indexOf(goal)));
}

// Prints the table as usual and keeps each run's time for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void printRatios(const std::vector<Scenario>& all) const {
        std::printf("\nratio to breadth-first search (target <= 3x):\n");
        for (const Scenario& scenario : all) {
            const std::string prefix = "inspectRoute/" + scenario.name + "/";
            auto time = [&](const char* variant) {
                auto it = times_.find(prefix + variant);
                return it == times_.end() ? 0.0 : it->second;
            };
            if (time("BreadthFirst") <= 0) continue;
            std::printf("  %-16s literal %7.1fx   indexed %5.2fx\n", scenario.name.c_str(),
                        time("ListScan") / time("BreadthFirst"),
                        time("CellIndex") / time("BreadthFirst"));
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::vector<Scenario> all = scenarios();
    for (const Scenario& scenario : all) {
        const std::string prefix = "inspectRoute/" + scenario.name + "/";
        benchmark::RegisterBenchmark((prefix + "ListScan").c_str(), inspect, scenario,
                                     Qv::AStarLookup::ListScan)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "CellIndex").c_str(), inspect, scenario,
                                     Qv::AStarLookup::CellIndex)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((prefix + "BreadthFirst").c_str(), breadthFirst, scenario)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios(all);
    benchmark::Shutdown();
    return 0;
}
