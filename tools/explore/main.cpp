// Searches the game's states from a new game and reports its endings, dead ends and faults.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tools/explore/ExploreReport.h"
#include "tools/explore/Explorer.h"
#include "tools/explore/HoldRequest.h"

namespace {

// Goes to stdout for --help and to stderr after a refused argument. The defaults are plain text
// here, so a changed default has to be changed in this text as well.
const char* usage =
    "usage: explore [options]\n"
    "  --out DIR           where report.json, summary.txt, the replays and the game runs' log\n"
    "                      (workers.log) go (default explore-out)\n"
    "  --floors 1,2        search only these floors; leaving them counts as an exit (default: all)\n"
    "  --stage N           start on floor N with its arrival save (default 1)\n"
    "  --states N          stop after N states (default 300000)\n"
    "  --seconds S         stop after S seconds (default 600)\n"
    "  --workers N         moves played at once (default: the number of cores)\n"
    "  --seed N            the game's random numbers (default 1)\n"
    "  --until A,B         stop once these achievements are found\n"
    "  --exact-cell        the state key holds the hero's cell, not only its block\n"
    "  --width N           search on only from states with a new fact (1) or pair of facts\n"
    "                      (2); 0 searches every state (default 2 for the whole game, else 0)\n"
    "  --held N            game processes held idle at once, one a state to expand (default 2000)\n"
    "  --fresh-every N     a state N moves below the last fresh game process is held by a fresh\n"
    "                      one, replayed there (default 40; 0: never)\n"
    "  --replay-restore    restore every state by replaying it for every move (slower)\n"
    "  --resources DIR     the game's resource folder (default: the build's)\n";

// Reads the value that follows the option at args[i] and leaves i on it, so the caller's loop
// steps past both. When no value follows, i and out stay as they were.
bool numberArgument(const std::vector<std::string>& args, size_t& i, double& out) {
    if (i + 1 >= args.size()) return false;
    char* end = nullptr;
    out = std::strtod(args[++i].c_str(), &end);
    // strtod stops at the first character it cannot use, so "12x" leaves end on the "x" and is
    // refused, as is "-1". Fractions pass: "2.5" becomes 2 where the caller casts to a whole
    // number.
    return *end == '\0' && out >= 0;
}

}  // namespace

// Plays two roles: with --hold and a path it becomes a holder process and exits with what run()
// returns, otherwise it runs the search. The search exits with 0 once the report is written, 1
// when it cannot be written and 2 for an unusable argument.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // A game process the explorer starts to hold a state.
    if (args.size() == 2 && args[0] == "--hold") {
        // The request has to be read before its file is removed. The file goes even when the
        // reading fails, and the process then exits with 2.
        const std::optional<explore::HoldRequest> request = explore::HoldRequest::read(args[1]);
        std::filesystem::remove(args[1]);
        engine::Log::setStderrLevel(engine::LogLevel::Error);
        return request ? request->run() : 2;
    }
    explore::ExploreOptions options;
    options.resourceDir = KELVARO_RESOURCE_DIR;
    // hardware_concurrency() may return 0 when the number of cores is unknown; the search still
    // needs one worker.
    options.workers = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    options.progress = ::isatty(STDERR_FILENO) != 0;
    std::string out = "explore-out";
    // Means that no --width was given. numberArgument refuses negative numbers, so this cannot be
    // mixed up with a width from the command line, not even an explicit 0.
    int width = -1;
    for (size_t i = 0; i < args.size(); ++i) {
        double number = 0;
        // Stays bound to the option while i moves on to its value, so the error message below
        // names the option and not the value.
        const std::string& arg = args[i];
        bool ok = true;
        if (arg == "--help") {
            std::fputs(usage, stdout);
            return 0;
        } else if (arg == "--out" && i + 1 < args.size()) {
            out = args[++i];
        } else if (arg == "--resources" && i + 1 < args.size()) {
            options.resourceDir = args[++i];
        } else if (arg == "--floors" && i + 1 < args.size()) {
            std::istringstream list(args[++i]);
            // "1,2" inserts 1, then 2; a second --floors adds to the floors of the first.
            for (std::string floor; std::getline(list, floor, ',');) options.floors.insert(std::atoi(floor.c_str()));
        } else if (arg == "--until" && i + 1 < args.size()) {
            std::istringstream list(args[++i]);
            for (std::string name; std::getline(list, name, ',');) options.until.push_back(name);
        } else if (arg == "--stage" && (ok = numberArgument(args, i, number))) {
            // A bad number makes the condition itself false; no later name matches, so the chain
            // ends in the last else, which refuses the option.
            options.startFloor = static_cast<int>(number);
        } else if (arg == "--states" && (ok = numberArgument(args, i, number))) {
            options.maxStates = static_cast<size_t>(number);
        } else if (arg == "--seconds" && (ok = numberArgument(args, i, number))) {
            options.maxSeconds = number;
        } else if (arg == "--workers" && (ok = numberArgument(args, i, number))) {
            options.workers = std::max(1, static_cast<int>(number));
        } else if (arg == "--seed" && (ok = numberArgument(args, i, number))) {
            options.seed = static_cast<long>(number);
        } else if (arg == "--width" && (ok = numberArgument(args, i, number))) {
            width = static_cast<int>(number);
        } else if (arg == "--fresh-every" && (ok = numberArgument(args, i, number))) {
            options.freshEvery = static_cast<int>(number);
        } else if (arg == "--held" && (ok = numberArgument(args, i, number))) {
            options.maxHeld = std::max<size_t>(1, static_cast<size_t>(number));
        } else if (arg == "--exact-cell") {
            options.exactCell = true;
        } else if (arg == "--replay-restore") {
            options.replayRestore = true;
        } else {
            // Reached by unknown options, by bad numbers and by an option such as --out that
            // stands last without its value.
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "explore: cannot use '%s'\n%s", arg.c_str(), usage);
            return 2;
        }
    }
    // The whole game is too large to search every state of: by default it is pruned by novelty.
    options.width = width >= 0 ? width : (options.floors.empty() ? 2 : 0);
    // The game runs write their saves often: a memory-backed folder spares the disk.
    const std::filesystem::path scratch =
        ::access("/dev/shm", W_OK) == 0 ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
    // The process id keeps searches that run at the same time apart: process 4321 uses
    // explore-4321.
    options.workDir = (scratch / ("explore-" + std::to_string(::getpid()))).string();
    engine::Log::setStderrLevel(engine::LogLevel::Error);

    std::error_code noLink;
    // The link names the running program however it was started, so holders run this same main.
    // With the error code passed in, a failed read gives an empty path instead of an exception.
    options.holderProgram = std::filesystem::read_symlink("/proc/self/exe", noLink).string();
    // Comes before the search, since the log lies in this folder; a folder that already exists is
    // no error.
    std::filesystem::create_directories(out);
    options.workerLog = (std::filesystem::path(out) / "workers.log").string();
    // Drops the log of an earlier run into the same folder; a missing file is no error.
    std::filesystem::remove(options.workerLog);
    const explore::ExploreResult result = explore::Explorer(options).run();
    // Only after run() has returned, as the scratch folder serves the game runs.
    std::filesystem::remove_all(options.workDir);
    const explore::ExploreReport report(result, options);
    // Printed before the files are written, so the findings are still shown when writing fails.
    std::fputs(report.summary().c_str(), stdout);
    if (!report.write(out)) {
        std::fprintf(stderr, "explore: cannot write the report to %s\n", out.c_str());
        return 1;
    }
    std::printf("report: %s/report.json\n", out.c_str());
    return 0;
}
