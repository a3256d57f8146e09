#include "tools/explore/Explorer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <set>
#include <sstream>

#include "engine/core/FileUtils.h"
#include "tools/explore/GameProbe.h"
#include "tools/explore/GameSession.h"
#include "tools/explore/MovePlayer.h"
#include "tools/explore/Texts.h"

namespace explore {

namespace fs = std::filesystem;

namespace {

// The message lines a task writes to the explorer: the key of the restored state, a move of it,
// the outcome of a move, or the failure of the replay.
constexpr char keyLine = 'K';
constexpr char moveLine = 'M';
constexpr char resultLine = 'R';
constexpr char failureLine = 'F';
constexpr char lineSeparator = '\x1f';

void writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        done += static_cast<size_t>(written);
    }
}

std::string readAll(int fd) {
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

// Why a game run that wrote nothing ended: a signal (the time limit's alarm is a hang) or a
// status.
std::string endText(int status) {
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        if (signal == SIGALRM) return "hang: the game run went past its time limit";
        return std::string("crash: signal ") + std::to_string(signal) + " (" + strsignal(signal) + ")";
    }
    return "the game run ended with status " + std::to_string(WEXITSTATUS(status)) + " and no result";
}

Outcome faultOutcome(const std::string& text) {
    Outcome outcome;
    outcome.kind = Outcome::Kind::fault;
    outcome.faults.push_back(text);
    return outcome;
}

// One message line: its kind and its fields separated by tabs.
std::string messageLine(char kind, const std::vector<std::string>& fields) {
    std::string line(1, kind);
    line.push_back('\t');
    line.append(joinTexts(fields, "\t"));
    line.push_back('\n');
    return line;
}

std::string resultText(size_t index, const std::string& label, const Outcome& outcome) {
    return messageLine(resultLine, {std::to_string(index), label, outcome.encode()});
}

using Clock = std::chrono::steady_clock;

}  // namespace

// What a worker is asked: restore a state by replaying its lines, then list its moves and (with
// the forked restore) play each from a copy of the process; or play one given move.
struct Explorer::Task {
    int state = -1;                   // -1: the start
    std::vector<std::string> prefix;  // the replay lines to the state
    std::string key;                  // the key the replay must give ("" for the start)
    bool playOne = false;             // play only `move` (index `moveIndex`)
    size_t moveIndex = 0;
    Move move;
};

namespace {

// What a finished task wrote.
struct TaskReport {
    int state = -1;
    std::string key;
    std::vector<Move> moves;
    std::vector<std::pair<size_t, std::pair<std::string, Outcome>>> results;  // index, label, outcome
    std::string failure;
};

TaskReport parseReport(int state, const std::string& text, int status) {
    TaskReport report;
    report.state = state;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() < 2) continue;
        const std::string body = line.substr(2);
        switch (line[0]) {
            case keyLine: report.key = body; break;
            case moveLine: {
                const auto parts = splitText(body, '\t', 2);
                Move move{parts[0], {}};
                if (parts.size() == 2 && !parts[1].empty()) move.lines = splitText(parts[1], lineSeparator);
                report.moves.push_back(move);
                break;
            }
            case resultLine: {
                const auto parts = splitText(body, '\t', 3);
                Outcome outcome;
                if (parts.size() == 3 && Outcome::decode(parts[2], outcome))
                    report.results.push_back({std::stoul(parts[0]), {parts[1], outcome}});
                break;
            }
            case failureLine: report.failure = body; break;
            default: break;
        }
    }
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) && report.failure.empty())
        report.failure = endText(status);
    return report;
}

}  // namespace

struct Explorer::Worker {
    pid_t pid = -1;
    int fd = -1;
    int state = -1;
    std::string text;
};

Explorer::Explorer(ExploreOptions options) : options_(std::move(options)) {}

// The running game of a worker and its data folder.
struct Explorer::RunContext {
    host::ReplayRunner* runner = nullptr;
    engine::testing::Harness* harness = nullptr;
    std::string dataDir;
};

void Explorer::expandHere(const Task& task, int outputFd, RunContext& context) const {
    MovePlayer player(*context.runner, *context.harness, options_.floors, options_.settleSeconds);
    if (task.state >= 0) writeAll(outputFd, messageLine(keyLine, {GameProbe::stateKey(options_.exactCell)}));
    if (task.playOne) {
        writeAll(outputFd, resultText(task.moveIndex, task.move.label, player.play(task.move, options_.exactCell)));
        return;
    }
    const std::vector<Move> moves = GameProbe::moves();
    for (const Move& move : moves)
        writeAll(outputFd, messageLine(moveLine, {move.label, joinTexts(move.lines, std::string(1, lineSeparator))}));
    if (options_.replayRestore) return;
    // The forked restore: each move is played by a copy of this process, with a copy of the save.
    for (size_t index = 0; index < moves.size(); ++index) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) return;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFds[0]);
            const std::string copy = context.dataDir + "-move";
            fs::remove_all(copy);
            fs::copy(context.dataDir, copy, fs::copy_options::recursive);
            engine::FileUtils::getInstance().setWritablePath(copy);
            ::alarm(options_.moveSeconds);
            const Outcome outcome = player.play(moves[index], options_.exactCell);
            writeAll(pipeFds[1], outcome.encode() + '\n');
            fs::remove_all(copy);
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        std::string text = pid > 0 ? readAll(pipeFds[0]) : std::string();
        ::close(pipeFds[0]);
        int status = 0;
        if (pid > 0) ::waitpid(pid, &status, 0);
        Outcome outcome;
        if (!text.empty() && text.back() == '\n') text.pop_back();
        if (pid < 0) outcome = faultOutcome("the move could not be played: fork failed");
        else if (!Outcome::decode(text, outcome)) outcome = faultOutcome(endText(status));
        writeAll(outputFd, resultText(index, moves[index].label, outcome));
    }
}

void Explorer::runTask(const Task& task, int outputFd) const {
    const std::string dataDir = (fs::path(options_.workDir) / ("run-" + std::to_string(::getpid()))).string();
    GameSession session{options_.resourceDir, dataDir, options_.startFloor, options_.seed};
    ::alarm(options_.moveSeconds);
    const std::string failure = session.run(task.prefix, [&](host::ReplayRunner& runner,
                                                              engine::testing::Harness& harness) {
        ::alarm(0);
        RunContext context{&runner, &harness, dataDir};
        expandHere(task, outputFd, context);
    });
    if (!failure.empty()) writeAll(outputFd, messageLine(failureLine, {failure}));
    fs::remove_all(dataDir);
}

std::vector<std::string> ExploreResult::replayTo(int state) const {
    std::vector<int> chain;
    for (int at = state; at >= 0; at = states[static_cast<size_t>(at)].parent) chain.push_back(at);
    std::vector<std::string> lines;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const auto& moveLines = states[static_cast<size_t>(*it)].move.lines;
        lines.insert(lines.end(), moveLines.begin(), moveLines.end());
    }
    return lines;
}

std::vector<int> ExploreResult::deadEnds() const {
    const size_t count = states.size();
    std::vector<std::vector<int>> before(count);
    for (const ExploredState& state : states)
        for (int next : state.next) before[static_cast<size_t>(next)].push_back(state.id);
    // Marks every state from which one of the marked states can be reached.
    const auto reachingAny = [&](const std::vector<bool>& seeds) {
        std::vector<bool> marked = seeds;
        std::deque<int> queue;
        for (size_t i = 0; i < count; ++i)
            if (marked[i]) queue.push_back(static_cast<int>(i));
        while (!queue.empty()) {
            const int at = queue.front();
            queue.pop_front();
            for (int previous : before[static_cast<size_t>(at)])
                if (!marked[static_cast<size_t>(previous)]) {
                    marked[static_cast<size_t>(previous)] = true;
                    queue.push_back(previous);
                }
        }
        return marked;
    };
    std::vector<bool> goals(count), unsearched(count);
    for (const ExploredState& state : states) {
        const auto i = static_cast<size_t>(state.id);
        goals[i] = state.kind == Outcome::Kind::ending || state.kind == Outcome::Kind::exit;
        // A state not expanded, or a fault, might still lead on: nothing is known beyond it.
        unsearched[i] = (state.kind == Outcome::Kind::state && !state.expanded) || state.kind == Outcome::Kind::fault;
    }
    const std::vector<bool> alive = reachingAny(goals);
    const std::vector<bool> open = reachingAny(unsearched);
    const auto dead = [&](int id) {
        const auto i = static_cast<size_t>(id);
        return states[i].kind == Outcome::Kind::state && !alive[i] && !open[i];
    };
    std::vector<int> found;
    for (const ExploredState& state : states)
        if (dead(state.id) && (state.parent < 0 || !dead(state.parent))) found.push_back(state.id);
    return found;
}

ExploreResult Explorer::run() {
    ExploreResult result;
    const auto started = Clock::now();
    const auto elapsed = [&started] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    fs::create_directories(options_.workDir);
    std::map<std::string, int> byKey;
    std::map<std::string, size_t> faultByText;

    const auto addFault = [&](const std::string& text, int from, const std::string& move,
                              const std::vector<std::string>& moveLines) {
        auto known = faultByText.find(text);
        if (known != faultByText.end()) {
            ++result.faults[known->second].count;
            return;
        }
        ExploreFault fault{text, from, move, from >= 0 ? result.replayTo(from) : std::vector<std::string>{}, 1};
        fault.replay.insert(fault.replay.end(), moveLines.begin(), moveLines.end());
        faultByText[text] = result.faults.size();
        result.faults.push_back(fault);
    };

    // Takes in the outcome of a move from state `from` (-1: the start).
    const auto integrate = [&](int from, const std::string& label, const Outcome& outcome) -> int {
        ++result.moves;
        if (outcome.kind == Outcome::Kind::unavailable) return -1;
        for (const std::string& text : outcome.faults) addFault(text, from, label, outcome.lines);
        const std::string key = std::string(Outcome::kindName(outcome.kind)) + ":" +
                                (outcome.key.empty() ? std::to_string(from) + ":" + label : outcome.key);
        auto known = byKey.find(key);
        int id = 0;
        if (known != byKey.end()) {
            id = known->second;
        } else {
            id = static_cast<int>(result.states.size());
            ExploredState state;
            state.id = id;
            state.parent = from;
            state.depth = from >= 0 ? result.states[static_cast<size_t>(from)].depth + 1 : 0;
            state.move = {label, outcome.lines};
            state.kind = outcome.kind;
            state.key = outcome.key;
            state.scene = outcome.scene;
            state.floor = outcome.floor;
            state.achievements = outcome.achievements;
            result.states.push_back(state);
            byKey[key] = id;
        }
        if (from >= 0) {
            auto& next = result.states[static_cast<size_t>(from)].next;
            if (std::find(next.begin(), next.end(), id) == next.end()) next.push_back(id);
        }
        for (const std::string& name : outcome.achievements) {
            if (result.achievements.count(name)) continue;
            FoundAchievement found{from, label, from >= 0 ? result.replayTo(from) : std::vector<std::string>{},
                                   from >= 0 ? result.states[static_cast<size_t>(from)].depth + 1 : 0};
            found.replay.insert(found.replay.end(), outcome.lines.begin(), outcome.lines.end());
            result.achievements[name] = found;
        }
        return id;
    };

    const auto progress = [&](size_t frontier) {
        if (!options_.progress) return;
        size_t endings = 0;
        for (const ExploredState& state : result.states) endings += state.kind == Outcome::Kind::ending;
        const double seconds = std::max(elapsed(), 1e-3);
        std::fprintf(stderr, "\rstates %zu  moves %zu  moves/s %.1f  frontier %zu  endings %zu  achievements %zu   ",
                     result.states.size(), result.moves, static_cast<double>(result.moves) / seconds, frontier, endings,
                     result.achievements.size());
        std::fflush(stderr);
    };

    std::set<std::string> seen;  // the achievements of every report read so far
    const auto allWanted = [&] {
        return !options_.until.empty() && std::all_of(options_.until.begin(), options_.until.end(),
                                                       [&](const std::string& name) { return seen.count(name) != 0; });
    };

    // Runs the tasks on up to `workers` processes at once; the reports in task order.
    bool stopped = false;
    const auto runTasks = [&](const std::vector<Task>& tasks, size_t frontier) {
        std::vector<TaskReport> reports(tasks.size());
        std::map<int, std::pair<Worker, size_t>> running;  // by fd
        size_t nextTask = 0;
        while (nextTask < tasks.size() || !running.empty()) {
            if (elapsed() > options_.maxSeconds || allWanted()) stopped = true;
            while (!stopped && nextTask < tasks.size() && running.size() < static_cast<size_t>(std::max(1, options_.workers))) {
                int pipeFds[2];
                if (::pipe(pipeFds) != 0) break;
                std::fflush(nullptr);
                const pid_t pid = ::fork();
                if (pid == 0) {
                    ::close(pipeFds[0]);
                    for (const auto& [fd, worker] : running) ::close(fd);
                    if (!options_.workerLog.empty()) {
                        const int log = ::open(options_.workerLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
                        if (log >= 0) ::dup2(log, STDERR_FILENO);
                    }
                    runTask(tasks[nextTask], pipeFds[1]);
                    ::_exit(0);
                }
                ::close(pipeFds[1]);
                if (pid < 0) {
                    ::close(pipeFds[0]);
                    break;
                }
                running[pipeFds[0]] = {Worker{pid, pipeFds[0], tasks[nextTask].state, {}}, nextTask};
                ++nextTask;
            }
            if (running.empty()) {
                if (stopped) break;
                continue;
            }
            std::vector<pollfd> polls;
            for (const auto& [fd, worker] : running) polls.push_back({fd, POLLIN, 0});
            if (::poll(polls.data(), polls.size(), 200) <= 0) continue;
            for (const pollfd& entry : polls) {
                if (!(entry.revents & (POLLIN | POLLHUP | POLLERR))) continue;
                auto& [worker, index] = running[entry.fd];
                char buffer[65536];
                const ssize_t got = ::read(entry.fd, buffer, sizeof buffer);
                if (got > 0) {
                    worker.text.append(buffer, static_cast<size_t>(got));
                    continue;
                }
                if (got < 0 && errno == EINTR) continue;
                int status = 0;
                ::waitpid(worker.pid, &status, 0);
                ::close(entry.fd);
                reports[index] = parseReport(worker.state, worker.text, status);
                for (const auto& [moveIndex, labelled] : reports[index].results)
                    seen.insert(labelled.second.achievements.begin(), labelled.second.achievements.end());
                running.erase(entry.fd);
                progress(frontier);
            }
        }
        return reports;
    };

    // The start: a new game's first moment on the start floor.
    {
        Task start;
        start.playOne = true;
        start.move = {"start", {"wait 1"}};
        const std::vector<TaskReport> reports = runTasks({start}, 1);
        const TaskReport& report = reports.front();
        if (!report.failure.empty()) addFault(report.failure, -1, "start", {});
        for (const auto& [index, labelled] : report.results) integrate(-1, labelled.first, labelled.second);
    }

    std::vector<int> layer;
    if (!result.states.empty() && result.states[0].kind == Outcome::Kind::state) layer.push_back(0);
    while (!layer.empty() && !stopped) {
        std::vector<int> expandable;
        for (int id : layer) {
            if (result.states.size() >= options_.maxStates) break;
            expandable.push_back(id);
        }
        if (expandable.empty()) break;
        std::vector<Task> tasks;
        for (int id : expandable) {
            Task task;
            task.state = id;
            task.prefix = result.replayTo(id);
            task.key = result.states[static_cast<size_t>(id)].key;
            tasks.push_back(task);
        }
        std::vector<TaskReport> reports = runTasks(tasks, layer.size());
        if (options_.replayRestore) {
            // Each listed move is played by a fresh replay of its state.
            std::vector<Task> moveTasks;
            std::vector<size_t> owner;
            for (size_t t = 0; t < tasks.size(); ++t)
                for (size_t m = 0; m < reports[t].moves.size(); ++m) {
                    Task task = tasks[t];
                    task.playOne = true;
                    task.moveIndex = m;
                    task.move = reports[t].moves[m];
                    moveTasks.push_back(task);
                    owner.push_back(t);
                }
            const std::vector<TaskReport> played = runTasks(moveTasks, layer.size());
            for (size_t i = 0; i < played.size(); ++i) {
                auto& report = reports[owner[i]];
                if (!played[i].failure.empty() && report.failure.empty()) report.failure = played[i].failure;
                if (!played[i].key.empty() && played[i].key != report.key) report.failure = "the replay gave another state";
                report.results.insert(report.results.end(), played[i].results.begin(), played[i].results.end());
                if (played[i].results.empty() && played[i].failure.empty())
                    report.results.push_back({moveTasks[i].moveIndex, {moveTasks[i].move.label, faultOutcome("no result")}});
            }
        }
        std::vector<int> nextLayer;
        for (size_t t = 0; t < tasks.size(); ++t) {
            TaskReport& report = reports[t];
            const int id = tasks[t].state;
            if (report.key.empty() && report.failure.empty() && report.results.empty() && stopped) continue;
            if (!report.failure.empty()) addFault(report.failure, id, "(restoring the state)", {});
            // A state whose restore failed stays unsearched: nothing is known of its moves.
            if (!report.failure.empty() && report.results.empty()) continue;
            result.states[static_cast<size_t>(id)].expanded = true;
            if (!report.key.empty() && report.key != tasks[t].key)
                addFault("the replay of the shortest move list gave another state than the search met", id,
                         "(restoring the state)", {});
            std::sort(report.results.begin(), report.results.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [index, labelled] : report.results) {
                const size_t before = result.states.size();
                const int reached = integrate(id, labelled.first, labelled.second);
                if (reached >= 0 && result.states.size() > before &&
                    result.states[static_cast<size_t>(reached)].kind == Outcome::Kind::state)
                    nextLayer.push_back(reached);
            }
        }
        layer = std::move(nextLayer);
    }
    if (options_.progress) std::fprintf(stderr, "\n");
    result.seconds = elapsed();
    result.complete = !stopped && std::all_of(result.states.begin(), result.states.end(), [](const ExploredState& s) {
        return s.kind != Outcome::Kind::state || s.expanded;
    });
    return result;
}

}  // namespace explore
