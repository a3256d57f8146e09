/*
 * Keeps a game process standing in one state and answers the explorer's commands over a line
 * channel. The serving loop plays a pending move, reports its outcome and waits for the verdict;
 * if the state is kept, it lists moves or plays them on request. Playing forks the process: the
 * parent stays in its state, while the child takes a channel and data folder of its own, and goes
 * round the same loop with the chosen move pending.
 */
#include "tools/explore/StateHolder.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/FileUtils.h"
#include "tools/explore/ForkMemory.h"
#include "tools/explore/GameProbe.h"
#include "tools/explore/MovePlayer.h"
#include "tools/explore/Texts.h"

namespace explore {

namespace fs = std::filesystem;

namespace {

// Separates a move's replay lines on its "M" line.
constexpr char lineSeparator = '\x1f';
// How often an idle holder looks for copies that ended.
constexpr int copyCheckMilliseconds = 500;

}  // namespace

std::string StateHolder::dataDirOf(const std::string& workDir, long job) {
    return (fs::path(workDir) / ("job-" + std::to_string(job))).string();
}

StateHolder::StateHolder(Settings settings, LineChannel channel, std::string dataDir)
    : settings_(std::move(settings)), channel_(channel), dataDir_(std::move(dataDir)) {}

// The process id is taken at the time of the call, so a copy has to call this after the fork to
// announce itself.
bool StateHolder::hello(LineChannel& channel, long job) {
    return channel.valid() &&
           channel.writeLine("H\t" + std::to_string(::getpid()) + "\t" + std::to_string(job));
}

// Removes the folder this process currently owns, then ends without running exit handlers or
// static destructors.
void StateHolder::leave() {
    std::error_code ignored;
    fs::remove_all(dataDir_, ignored);
    ::_exit(0);
}

std::string StateHolder::moveText(const Move& move) {
    return move.label + "\t" + joinTexts(move.lines, std::string(1, lineSeparator));
}

Move StateHolder::parseMove(const std::string& text) {
    const std::vector<std::string> parts = splitText(text, '\t', 2);
    Move move{parts[0], {}};
    // A move without lines gets an empty list, not one empty line.
    if (parts.size() == 2 && !parts[1].empty()) move.lines = splitText(parts[1], lineSeparator);
    return move;
}

bool StateHolder::playInCopy(long job) {
    const std::string copyDir = dataDirOf(settings_.workDir, job);
    std::error_code error;
    // Files left at this path would otherwise mix with the copied save.
    fs::remove_all(copyDir, error);
    fs::copy(dataDir_, copyDir, fs::copy_options::recursive, error);
    // The save is copied before the fork, so the child's files match the memory it inherits. A
    // failed folder copy gives -1, just as a failed fork does, and is reported the same way.
    const pid_t copy = error ? -1 : ::fork();
    if (copy == 0) {
        // The child inherits the parent's connection and must talk on one of its own, or the lines
        // of both would mix.
        channel_.close();
        channel_ = LineChannel::connectTo(settings_.socketPath);
        // This must not be `leave()`: `dataDir_` still names the parent's folder here, and that
        // would be deleted.
        if (!hello(channel_, job)) ::_exit(1);
        dataDir_ = copyDir;
        isCopy_ = true;
        engine::FileUtils::getInstance().setWritablePath(dataDir_);
        return true;
    }
    channel_.writeLine("P\t" + std::to_string(job) + "\t" + std::to_string(copy));
    return false;
}

void StateHolder::reportStayedMappings(const ForkMemory::Report& report) {
    // Memory that stayed where it was works as before; only its copies cost more.
    if (!report.failure.empty())
        std::fprintf(stderr, "explore: %zu of the game process's mappings stayed: %s\n", report.stayed,
                     report.failure.c_str());
}

void StateHolder::reportEndedCopies() {
    int status = 0;
    // The loop ends at 0 (copies still running) or -1 (no children). The status sent is the raw
    // wait status, not an exit code.
    for (pid_t pid; (pid = ::waitpid(-1, &status, WNOHANG)) > 0;)
        channel_.writeLine("X\t" + std::to_string(pid) + "\t" + std::to_string(status));
}

bool StateHolder::nextCommand(std::string& command) {
    for (;;) {
        reportEndedCopies();
        // Lines already received are taken before polling, as they no longer make the socket
        // readable. A timeout just goes round again to look for ended copies.
        if (channel_.takeLine(command)) return true;
        pollfd ready{channel_.fd(), POLLIN, 0};
        if (::poll(&ready, 1, copyCheckMilliseconds) > 0 && !channel_.receive()) return false;
    }
}

void StateHolder::serve(host::ReplayRunner& runner, engine::testing::Harness& harness, std::optional<Move> firstMove) {
    MovePlayer player(runner, harness, settings_.floors, settings_.settleSeconds);
    std::optional<Move> pending = std::move(firstMove);
    reportStayedMappings(ForkMemory::shareReadOnly());
    if (!pending) channel_.writeLine("Y");
    for (;;) {
        if (pending) {
            ::alarm(settings_.moveSeconds);
            // The alarm covers only the play; it is cancelled before the wait for the verdict,
            // which may take any time.
            const Outcome outcome = player.play(*pending, settings_.exactCell);
            ::alarm(0);
            std::string verdict;
            // A closed channel or any verdict not starting with "keep" gives the state up.
            if (!channel_.writeLine("R\t" + outcome.encode()) || !channel_.readLine(verdict) ||
                verdict.rfind("keep", 0) != 0)
                leave();
            pending.reset();
            if (isCopy_) reportStayedMappings(ForkMemory::renewSmallWritable());
        }
        // Taken once for the state, so an index in "play" refers to the same list that "list"
        // sends.
        const std::vector<Move> moves = GameProbe::moves();
        for (std::string command; !pending;) {
            if (!nextCommand(command) || command == "quit") leave();
            if (command == "list") {
                channel_.writeLine("K\t" + GameProbe::stateKey(settings_.exactCell));
                for (const Move& move : moves) channel_.writeLine("M\t" + moveText(move));
                channel_.writeLine("E");
                continue;
            }
            const std::vector<std::string> parts = splitText(command, ' ');
            if (parts.size() != 3 || parts[0] != "play") continue;
            const size_t index = std::strtoul(parts[1].c_str(), nullptr, 10);
            const long job = std::strtol(parts[2].c_str(), nullptr, 10);
            // Answered with process -1, like a copy that could not be made, so the explorer still
            // gets a reply for the job.
            if (index >= moves.size()) {
                channel_.writeLine("P\t" + std::to_string(job) + "\t-1");
                continue;
            }
            // Only the copy sees true; its pending move ends this inner loop and is played by the
            // outer one. The parent waits for the next command.
            if (playInCopy(job)) pending = moves[index];
        }
    }
}

}  // namespace explore
