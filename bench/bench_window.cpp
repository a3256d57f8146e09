// The program in a window on a virtual X server (Xvfb), as a player would run it: the CPU time
// it takes idling on the title for 10 s (target at most 5 % of one core) and its peak resident
// memory from the splash to the stage of floor one (target at most 96 MB). Each run reports
// the machine's core count beside its figure.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const fs::path workDir = fs::temp_directory_path() / ("bench-window-" + std::to_string(::getpid()));

// Starts a program with extra environment variables; its output goes to /dev/null.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnvironment) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment(extraEnvironment);
    for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
    std::vector<char*> envp;
    for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// A virtual X server on a free display for the life of the object.
class VirtualDisplay {
public:
    VirtualDisplay() {
        for (int number = 90; number < 190 && pid_ < 0; ++number) {
            const fs::path socket = "/tmp/.X11-unix/X" + std::to_string(number);
            const fs::path lock = "/tmp/.X" + std::to_string(number) + "-lock";
            if (fs::exists(socket) || fs::exists(lock)) continue;
            pid_ = spawn({"Xvfb", ":" + std::to_string(number), "-screen", "0", "1280x1200x24", "-nolisten", "tcp"},
                         {});
            if (pid_ < 0) return;
            for (int tries = 0; tries < 100 && !fs::exists(socket); ++tries) std::this_thread::sleep_for(50ms);
            if (!fs::exists(socket)) {
                stop();
                continue;
            }
            name_ = ":" + std::to_string(number);
        }
    }
    ~VirtualDisplay() { stop(); }
    // The DISPLAY value, or "" when no server could start.
    const std::string& name() const { return name_; }

private:
    void stop() {
        if (pid_ < 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pid_t pid_ = -1;
    std::string name_;
};

// CPU seconds (user and system) the process has used so far.
std::optional<double> cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) user = std::stoull(field);
        if (index == 15) system = std::stoull(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::vector<std::string> programArguments(const fs::path& data) {
    return {KELVARO_PROGRAM, "--data-dir", data.string()};
}

double coreCount() { return static_cast<double>(std::thread::hardware_concurrency()); }

// The title left alone for 10 s after the splash has handed over to it.
void BM_IdleTitleInAWindow(benchmark::State& state) {
    const VirtualDisplay display;
    if (display.name().empty()) {
        state.SkipWithError("Xvfb cannot start (scripts/setup installs it)");
        return;
    }
    double share = 0;
    for (auto _ : state) {
        const fs::path data = workDir / "data-idle";
        fs::remove_all(data);
        const pid_t game = spawn(programArguments(data), {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy"});
        if (game < 0) {
            state.SkipWithError("the program cannot start");
            return;
        }
        std::this_thread::sleep_for(6s);  // start-up, the splash and its fade into the title
        const std::optional<double> before = cpuSeconds(game);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(10s);
        const std::optional<double> after = cpuSeconds(game);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ::kill(game, SIGTERM);
        int status = 0;
        ::waitpid(game, &status, 0);
        if (!before || !after) {
            state.SkipWithError("the program ended before the idle time was measured");
            return;
        }
        share = (*after - *before) / wall * 100;
    }
    state.counters["cpu_percent_of_one_core"] = share;
    state.counters["cores"] = coreCount();
}
BENCHMARK(BM_IdleTitleInAWindow)->Unit(benchmark::kSecond)->Iterations(1);

// A new game from the splash to the stage of floor one, each cut-scene left by its skip button.
void BM_PeakMemoryFromSplashToFloorOne(benchmark::State& state) {
    const VirtualDisplay display;
    if (display.name().empty()) {
        state.SkipWithError("Xvfb cannot start (scripts/setup installs it)");
        return;
    }
    fs::create_directories(workDir);
    const fs::path script = workDir / "to_floor_one.txt";
    const fs::path dump = workDir / "stage.json";
    std::ofstream(script) << "wait 4.5\nsettle\ntap 160 198\nsettle\ntapnode 2/8\nsettle\ntapnode 2/8\nsettle\n"
                             "tapnode 2/11\nsettle\ndump "
                          << dump.string() << "\nquit\n";
    double peakMegabytes = 0;
    for (auto _ : state) {
        const fs::path data = workDir / "data-memory";
        fs::remove_all(data);
        fs::remove(dump);
        std::vector<std::string> args = programArguments(data);
        args.insert(args.end(), {"--script", script.string()});
        const pid_t game = spawn(args, {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy"});
        if (game < 0) {
            state.SkipWithError("the program cannot start");
            return;
        }
        int status = 0;
        rusage usage{};
        ::wait4(game, &status, 0, &usage);
        std::ifstream in(dump);
        const std::string reached((std::istreambuf_iterator<char>(in)), {});
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || reached.find("\"scene\":\"Stage\"") == std::string::npos) {
            state.SkipWithError("the run did not reach the stage of floor one");
            return;
        }
        peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    state.counters["peak_rss_MB"] = peakMegabytes;
    state.counters["cores"] = coreCount();
}
BENCHMARK(BM_PeakMemoryFromSplashToFloorOne)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(workDir);
    return 0;
}
