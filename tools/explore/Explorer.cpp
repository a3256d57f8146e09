#include "tools/explore/Explorer.h"

#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>

#include "tools/explore/Frontier.h"
#include "tools/explore/GuidedLines.h"
#include "tools/explore/HoldRequest.h"
#include "tools/explore/LineChannel.h"
#include "tools/explore/LineMoveQueue.h"
#include "tools/explore/NoveltyFilter.h"
#include "tools/explore/StateHolder.h"
#include "tools/explore/StateKey.h"
#include "tools/explore/Texts.h"

namespace explore {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// A game process has ended since the last reaping.
volatile std::sig_atomic_t childEnded = 0;

// Outcomes wait for their turn to be taken in at most this many moves a worker.
constexpr size_t windowPerWorker = 4;

// Why a game process ended without a result: a signal (the time limit's alarm is a hang) or a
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

// A move played by one game process, or (with the replay restore) a state restored to list its
// moves.
struct Job {
    long number = 0;
    int from = -1;  // the state it starts from (-1: the start)
    size_t moveIndex = 0;
    Move move;
    bool listing = false;
    bool holding = false;  // a fresh game process that replays its way to a state and holds it
    int fd = -1;  // its connection, once it said hello
    bool hasResult = false;
    Outcome outcome;
};

// The part of a state key an item's use is judged by: the floor, the block with its flag word,
// the open module and who the player moves (scripts ask which character uses the item). A use
// that changed nothing of the story there is taken to change nothing there again (with novelty
// pruning only).
std::string useContext(const std::string& key) {
    const std::string block = keyField(key, "block");
    const size_t id = static_cast<size_t>(std::atoi(block.c_str() + std::min<size_t>(5, block.size())));
    const std::vector<unsigned long> words = flagWords(key);
    return keyField(key, "responder") + "|" + keyField(key, "floor") + "|" + keyField(key, "hero") + "|" + block +
           "=" + (id < words.size() ? std::to_string(words[id]) : std::string());
}

// A move that uses an item begins with this and the item's id.
constexpr std::string_view itemUsePrefix = "use item ";

bool isItemUse(const std::string& label) { return label.rfind(itemUsePrefix, 0) == 0; }

// Whether the search goes on from a state: one on the stage, or an ending whose move changed
// the system flags, which a new game keeps (the good ending's mark): its new game is another
// story.
bool playsOn(const ExploredState& state, const std::string& fromKey) {
    return state.kind == Outcome::Kind::state ||
           (state.kind == Outcome::Kind::ending && systemFlags(state.key) != systemFlags(fromKey));
}

// The states expanded at once, a few for each worker: their moves keep every worker busy.
constexpr size_t batchPerWorker = 4;

std::vector<std::string> labelsOf(const std::vector<Move>& moves) {
    std::vector<std::string> labels;
    for (const Move& move : moves) labels.push_back(move.label);
    return labels;
}

// What a state's holder answered to "list".
struct Listing {
    std::string key;
    std::vector<Move> moves;
    bool done = false;
    std::string failure;
};

}  // namespace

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
        // A state not expanded or with moves not played, or a fault, might still lead on: nothing
        // is known beyond it.
        unsearched[i] = (state.kind == Outcome::Kind::state && (!state.expanded || state.usesSkipped)) ||
                        state.kind == Outcome::Kind::fault;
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

Explorer::Explorer(ExploreOptions options) : options_(std::move(options)) {}

class Explorer::Search {
public:
    explicit Search(const ExploreOptions& options) : options_(options), novelty_(options.width) {}
    ExploreResult run();

private:
    double elapsed() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }
    bool openSocket();
    StateHolder::Settings holderSettings() const;
    Job& newJob(int from, const Move& move, size_t moveIndex = 0, bool listing = false);
    // Forks a game process that replays `prefix` on a new save and then serves as a holder,
    // playing `firstMove` first when there is one.
    void spawnSession(const Job& job, const std::vector<std::string>& prefix, std::optional<Move> firstMove);
    // Waits up to `timeoutMs` for lines and for game processes that ended, and handles them.
    void pump(int timeoutMs);
    // Adds a connection to those `pump` waits on.
    void watch(int fd);
    void handleLine(int fd, const std::string& line);
    void handleClosed(int fd);
    void reap();
    // A game process ended (reaped here or by the holder that forked it).
    void ended(pid_t pid, int status);
    void finishJob(Job& job, const Outcome& outcome);
    void closeChannel(int fd);
    // Gets the moves of every state of the batch from its holder (or a fresh replay of it); the
    // lines go on meanwhile.
    void listBatch(const std::vector<int>& batch);
    // Reports what is wrong with the listing of a state; whether its moves can be played.
    bool checkListing(int state);
    // Adds the moves of listed states: to `order` (a batch's, taken in in that order), or, with
    // none, to the lines' moves. A move a line chose there is always one of the lines'.
    void addMoves(const std::vector<int>& states, std::vector<long>* order);
    // Takes a state lines wait on out of the frontier, with a fresh holder on its way if it has none.
    void takeForLines(int state);
    // Asks for the moves of the states lines wait on (a fresh holder for one that has none), as
    // many as may be open at once.
    void listForLines();
    // Keeps the lines going: takes in the outcomes of their moves, asks for the moves of the
    // states they get to and plays them on the workers `free`. While the batch has moves
    // waiting, the lines' moves other than those they chose take at most half of the workers.
    void serveLines(size_t free, bool batchWaiting);
    bool linesBusy() const;
    // Asks the holder of the move's state to play it in a copy.
    void dispatch(Job& job);
    // Takes in a move's outcome; the state counts as searched once the outcome of its every move
    // is in.
    void takeInMove(long number);
    // Takes the next batch from the frontier, lists its states and adds their moves to `order`;
    // false when there is none (or a limit is reached).
    bool addNextBatch(std::vector<long>& order);
    // Plays batch after batch, each listed while the last moves of the one before are played,
    // until the frontier runs out; the states kept join the frontier. With no batch it serves
    // the lines until the frontier has states again.
    void playBatches();
    bool atStateLimit() const { return result_.states.size() >= options_.maxStates; }
    // The next states to expand: the first of the frontier.
    std::vector<int> takeBatch();
    // Takes in a move's outcome and tells its game process whether it holds the new state.
    void takeIn(Job& job);
    // Whether a state of this place in the frontier can be held, letting go of the last state
    // of the frontier when the processes held are at their limit and it comes later.
    bool makeRoomFor(const FrontierPlace& place);
    // Ends the holder of a state that will not be expanded (or, if it has none yet, the fresh one
    // on its way there).
    void letGo(int state);
    // Whether a fresh holder of the state is starting and has not said hello yet.
    bool awaitingHello(int state) const;
    // Starts a fresh game process that replays its way to the state and holds it.
    void restoreHolder(int state);
    // The state's every move has been played.
    void markExpanded(int state);
    int integrate(int from, const std::string& label, const Outcome& outcome);
    void addFault(const std::string& text, int from, const std::string& move, const std::vector<std::string>& lines);
    void checkStop();
    void progress(size_t frontier);
    void shutDown();

    const ExploreOptions& options_;
    NoveltyFilter novelty_;
    ExploreResult result_;
    Clock::time_point started_ = Clock::now();
    double lastProgress_ = 0;
    bool stopped_ = false;
    bool cut_ = false;  // a state was left unexpanded by a limit
    std::string socketPath_;
    int listenFd_ = -1;
    int epollFd_ = -1;
    struct sigaction formerOnChildEnded_{};
    std::map<int, LineChannel> channels_;  // every connection, by fd
    std::map<int, long> jobOfChannel_;
    std::map<int, int> stateOfChannel_;    // a holder's connection and its state
    std::map<int, int> holderOfState_;
    std::map<int, std::set<long>> awaitingCopy_;  // by state: plays asked for and not yet forked
    std::map<pid_t, long> jobOfPid_;
    std::set<pid_t> alive_;
    std::map<long, Job> jobs_;
    std::map<int, Listing> listings_;
    long nextJob_ = 0;
    std::map<std::string, int> byKey_;
    std::map<std::string, size_t> faultByText_;
    std::set<std::string> seen_;
    std::set<std::string> uselessUses_;  // context and label of item uses that changed nothing
    Frontier frontier_;                  // the states kept and not yet expanded
    GuidedLines lines_;                  // the known way to the end, followed first
    std::map<int, std::vector<int>> heldForLines_;  // by state: pruned states held for its lines
    // The lines' moves waiting for a worker; their outcomes are taken in as they come.
    LineMoveQueue lineMoves_;
    std::set<long> linePlaying_;          // lines' moves being played
    std::set<int> lineOpen_;              // states lines wait on being listed or with moves waiting
    std::set<int> lineListing_;           // those of them being listed
    std::map<int, size_t> movesLeft_;     // by state: its moves not yet asked of its holder
    std::map<int, size_t> movesUntaken_;  // by state: its moves whose outcome is not yet taken in
    size_t batchPlaying_ = 0;             // the batches' moves being played, when last counted
    std::set<unsigned long> guidedSystemFlags_;     // those of the endings whose lines are guides
    std::map<int, int> generation_;      // by held state: moves below the last fresh game process
    size_t restoring_ = 0;               // fresh holders still replaying their way to their state
    std::set<int> letGo_;                // states let go of unexpanded for the limit on held processes
};

bool Explorer::Search::openSocket() {
    socketPath_ = (fs::path(options_.workDir) / "explore.sock").string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath_.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, socketPath_.c_str(), socketPath_.size() + 1);
    fs::remove(socketPath_);
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    epollFd_ = ::epoll_create1(EPOLL_CLOEXEC);
    if (listenFd_ < 0 || epollFd_ < 0 ||
        ::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 4096) != 0)
        return false;
    watch(listenFd_);
    return true;
}

StateHolder::Settings Explorer::Search::holderSettings() const {
    return {socketPath_, options_.workDir, options_.floors, options_.settleSeconds, options_.moveSeconds,
            options_.exactCell};
}

Job& Explorer::Search::newJob(int from, const Move& move, size_t moveIndex, bool listing) {
    Job& job = jobs_[nextJob_];
    job.number = nextJob_++;
    job.from = from;
    job.moveIndex = moveIndex;
    job.move = move;
    job.listing = listing;
    return job;
}

void Explorer::Search::spawnSession(const Job& job, const std::vector<std::string>& prefix,
                                    std::optional<Move> firstMove) {
    HoldRequest request{job.number, options_.resourceDir, options_.startFloor, options_.seed,
                        holderSettings(), options_.workerLog, prefix, std::move(firstMove)};
    const std::string file = (fs::path(options_.workDir) / ("hold-" + std::to_string(job.number) + ".txt")).string();
    const std::string program = options_.holderProgram.empty() ? KELVARO_EXPLORE_PROGRAM : options_.holderProgram;
    std::fflush(nullptr);
    const pid_t pid = request.write(file) ? ::fork() : -1;
    if (pid == 0) {
        ::close(listenFd_);
        for (const auto& [fd, channel] : channels_) ::close(fd);
        ::execl(program.c_str(), "explore", "--hold", file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (pid < 0) {
        finishJob(jobs_[job.number], faultOutcome("the game could not be started: " + program));
        return;
    }
    jobOfPid_[pid] = job.number;
    alive_.insert(pid);
}

void Explorer::Search::finishJob(Job& job, const Outcome& outcome) {
    if (job.hasResult) return;
    job.hasResult = true;
    job.outcome = outcome;
    if (job.holding) {
        --restoring_;
        for (const std::string& text : outcome.faults) addFault(text, job.from, "(restoring the state)", {});
        const auto waiting = listings_.find(job.from);
        if (waiting != listings_.end() && !waiting->second.done) {
            waiting->second.failure = "the fresh game process for the state did not reach it";
            waiting->second.done = true;
        }
    }
    if (job.listing) {
        Listing& listing = listings_[job.from];
        if (!listing.done) listing.failure = outcome.faults.empty() ? "no listing" : outcome.faults.front();
        listing.done = true;
    }
}

void Explorer::Search::closeChannel(int fd) {
    const auto holder = stateOfChannel_.find(fd);
    if (holder != stateOfChannel_.end()) {
        holderOfState_.erase(holder->second);
        stateOfChannel_.erase(holder);
    }
    jobOfChannel_.erase(fd);
    ::epoll_ctl(epollFd_, EPOLL_CTL_DEL, fd, nullptr);
    channels_[fd].close();
    channels_.erase(fd);
}

void Explorer::Search::handleLine(int fd, const std::string& line) {
    const std::vector<std::string> fields = splitText(line, '\t', 2);
    const std::string& kind = fields[0];
    const std::string body = fields.size() > 1 ? fields[1] : std::string();
    LineChannel& channel = channels_[fd];
    if (kind == "H") {
        const std::vector<std::string> parts = splitText(body, '\t');
        if (parts.size() != 2) return;
        const pid_t pid = static_cast<pid_t>(std::stol(parts[0]));
        const long number = std::stol(parts[1]);
        const auto found = jobs_.find(number);
        if (found == jobs_.end()) return;
        Job& job = found->second;
        job.fd = fd;
        jobOfChannel_[fd] = number;
        jobOfPid_[pid] = number;
        alive_.insert(pid);
        if (job.holding && letGo_.count(job.from)) {
            finishJob(job, Outcome{});
            channel.writeLine("quit");
            closeChannel(fd);
            return;
        }
        if (job.listing || job.holding) {
            stateOfChannel_[fd] = job.from;
            holderOfState_[job.from] = fd;
        }
        // A fresh holder lists once it stands in its state, if its state waits to be listed.
        const auto waiting = listings_.find(job.from);
        if (job.listing || (job.holding && waiting != listings_.end() && !waiting->second.done))
            channel.writeLine("list");
    } else if (kind == "Y") {
        // A fresh holder stands in its state.
        const auto owner = jobOfChannel_.find(fd);
        const auto job = owner == jobOfChannel_.end() ? jobs_.end() : jobs_.find(owner->second);
        if (job != jobs_.end() && job->second.holding && !job->second.hasResult) {
            job->second.hasResult = true;
            --restoring_;
            jobs_.erase(job);
            jobOfChannel_.erase(owner);
        }
    } else if (kind == "R" || kind == "F") {
        const auto owner = jobOfChannel_.find(fd);
        if (owner == jobOfChannel_.end()) return;
        Outcome outcome;
        if (kind == "F" || !Outcome::decode(body, outcome)) outcome = faultOutcome(kind == "F" ? body : "an unreadable result");
        const auto job = jobs_.find(owner->second);
        if (job != jobs_.end()) finishJob(job->second, outcome);
    } else if (kind == "X") {
        const std::vector<std::string> parts = splitText(body, '\t');
        if (parts.size() == 2) ended(static_cast<pid_t>(std::stol(parts[0])), std::stoi(parts[1]));
    } else if (kind == "P") {
        const std::vector<std::string> parts = splitText(body, '\t');
        if (parts.size() != 2) return;
        const long number = std::stol(parts[0]);
        const pid_t pid = static_cast<pid_t>(std::stol(parts[1]));
        const auto job = jobs_.find(number);
        if (job == jobs_.end()) return;
        awaitingCopy_[job->second.from].erase(number);
        if (pid <= 0) {
            finishJob(job->second, faultOutcome("the move could not be played: the copy of the game failed"));
            return;
        }
        jobOfPid_[pid] = number;
        alive_.insert(pid);
    } else if (stateOfChannel_.count(fd)) {
        Listing& listing = listings_[stateOfChannel_[fd]];
        if (kind == "K") listing.key = body;
        else if (kind == "M") listing.moves.push_back(StateHolder::parseMove(body));
        else if (kind == "E") listing.done = true;
    }
}

void Explorer::Search::handleClosed(int fd) {
    const auto holder = stateOfChannel_.find(fd);
    if (holder != stateOfChannel_.end()) {
        const int state = holder->second;
        Listing& listing = listings_[state];
        if (!listing.done) {
            listing.failure = "the game process holding the state ended";
            listing.done = true;
        }
        for (long number : awaitingCopy_[state]) {
            const auto job = jobs_.find(number);
            if (job != jobs_.end())
                finishJob(job->second, faultOutcome("the game process holding the state ended before the move"));
        }
        awaitingCopy_.erase(state);
    }
    // A job's process that closed without a result is judged by how it ended (reap).
    closeChannel(fd);
}

void Explorer::Search::ended(pid_t pid, int status) {
    alive_.erase(pid);
    const auto owner = jobOfPid_.find(pid);
    if (owner == jobOfPid_.end()) return;
    const auto job = jobs_.find(owner->second);
    jobOfPid_.erase(owner);
    if (job != jobs_.end() && !job->second.hasResult) finishJob(job->second, faultOutcome(endText(status)));
}

void Explorer::Search::reap() {
    int status = 0;
    for (pid_t pid; (pid = ::waitpid(-1, &status, WNOHANG)) > 0;) ended(pid, status);
}

void Explorer::Search::watch(int fd) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = fd;
    ::epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &event);
}

void Explorer::Search::pump(int timeoutMs) {
    std::array<epoll_event, 256> events;
    const int ready = ::epoll_wait(epollFd_, events.data(), static_cast<int>(events.size()), timeoutMs);
    for (int i = 0; i < ready; ++i) {
        const int fd = events[static_cast<size_t>(i)].data.fd;
        if (fd == listenFd_) {
            for (int accepted; (accepted = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
                channels_.emplace(accepted, LineChannel(accepted));
                watch(accepted);
            }
            continue;
        }
        // A channel closed by an earlier event of this batch is gone.
        if (!channels_.count(fd)) continue;
        const bool open = channels_[fd].receive();
        for (std::string line; channels_.count(fd) && channels_[fd].takeLine(line);) handleLine(fd, line);
        if (!open && channels_.count(fd)) handleClosed(fd);
    }
    if (childEnded) {
        childEnded = 0;
        reap();
    }
}

void Explorer::Search::addFault(const std::string& text, int from, const std::string& move,
                                const std::vector<std::string>& lines) {
    auto known = faultByText_.find(text);
    if (known != faultByText_.end()) {
        ++result_.faults[known->second].count;
        return;
    }
    ExploreFault fault{text, from, move, from >= 0 ? result_.replayTo(from) : std::vector<std::string>{}, 1};
    fault.replay.insert(fault.replay.end(), lines.begin(), lines.end());
    faultByText_[text] = result_.faults.size();
    result_.faults.push_back(fault);
}

int Explorer::Search::integrate(int from, const std::string& label, const Outcome& outcome) {
    ++result_.moves;
    if (outcome.kind == Outcome::Kind::unavailable) return -1;
    for (const std::string& text : outcome.faults) addFault(text, from, label, outcome.lines);
    // An ending is one scene whatever led there: the achievements of its move tell endings apart.
    std::string key = std::string(Outcome::kindName(outcome.kind)) + ":" +
                      (outcome.key.empty() ? std::to_string(from) + ":" + label : outcome.key);
    if (outcome.kind == Outcome::Kind::ending) key += ":" + joinTexts(outcome.achievements, ",");
    auto known = byKey_.find(key);
    int id = 0;
    if (known != byKey_.end()) {
        id = known->second;
    } else {
        id = static_cast<int>(result_.states.size());
        ExploredState state;
        state.id = id;
        state.parent = from;
        state.depth = from >= 0 ? result_.states[static_cast<size_t>(from)].depth + 1 : 0;
        state.move = {label, outcome.lines};
        state.kind = outcome.kind;
        state.key = outcome.key;
        state.scene = outcome.scene;
        state.floor = outcome.floor;
        state.achievements = outcome.achievements;
        result_.states.push_back(state);
        byKey_[key] = id;
    }
    if (from >= 0) {
        auto& next = result_.states[static_cast<size_t>(from)].next;
        if (std::find(next.begin(), next.end(), id) == next.end()) next.push_back(id);
    }
    for (const std::string& name : outcome.achievements) {
        seen_.insert(name);
        if (result_.achievements.count(name)) continue;
        FoundAchievement found{from, label, from >= 0 ? result_.replayTo(from) : std::vector<std::string>{},
                               from >= 0 ? result_.states[static_cast<size_t>(from)].depth + 1 : 0};
        found.replay.insert(found.replay.end(), outcome.lines.begin(), outcome.lines.end());
        result_.achievements[name] = found;
    }
    return id;
}

bool Explorer::Search::awaitingHello(int state) const {
    return std::any_of(jobs_.begin(), jobs_.end(), [state](const auto& entry) {
        const Job& job = entry.second;
        return job.holding && job.from == state && job.fd < 0 && !job.hasResult;
    });
}

void Explorer::Search::letGo(int state) {
    letGo_.insert(state);
    const auto holder = holderOfState_.find(state);
    if (holder == holderOfState_.end()) return;
    const int fd = holder->second;
    // A fresh holder still on its way there is done with.
    const auto owner = jobOfChannel_.find(fd);
    if (owner != jobOfChannel_.end() && jobs_.count(owner->second) && jobs_[owner->second].holding)
        finishJob(jobs_[owner->second], Outcome{});
    channels_[fd].writeLine("quit");
    closeChannel(fd);
}

bool Explorer::Search::makeRoomFor(const FrontierPlace& place) {
    if (options_.replayRestore || holderOfState_.size() < options_.maxHeld) return true;
    cut_ = true;
    if (frontier_.empty() || !(place < frontier_.last())) return false;
    letGo(frontier_.takeLast());
    return true;
}

void Explorer::Search::takeIn(Job& job) {
    const size_t before = result_.states.size();
    const int id = integrate(job.from, job.move.label, job.outcome);
    if (options_.width > 0 && job.from >= 0 && isItemUse(job.move.label) && id == job.from)
        uselessUses_.insert(useContext(result_.states[static_cast<size_t>(job.from)].key) + job.move.label);
    bool keep = false;
    const std::string fromKey = job.from >= 0 ? result_.states[static_cast<size_t>(job.from)].key : std::string();
    const bool isNew = id >= 0 && result_.states.size() > before;
    if (isNew && job.from >= 0) lines_.inherit(job.from, id, result_.states);
    const bool searchedOn = isNew && playsOn(result_.states[static_cast<size_t>(id)], fromKey);
    if (searchedOn) {
        ExploredState& state = result_.states[static_cast<size_t>(id)];
        // An ending that changed what the next game keeps is always played on into it, and a
        // question or a puzzle is answered before anything else is searched: its answers are
        // what the move that asked did.
        const int novelty = state.kind == Outcome::Kind::ending ? std::min(1, options_.width)
                            : waitsForAnswer(state.key)        ? 0
                                                               : novelty_.novelty(state.key, fromKey);
        const bool ordered = options_.width > 0;
        const FrontierPlace place{novelty, ordered ? -storyProgress(state.key) : 0, state.depth, id};
        const FrontierPlace byHoldings{novelty, ordered ? -(gameProgress(state.key) + heldItemCount(state.key)) : 0,
                                       state.depth, id};
        if (novelty > options_.width) {
            state.pruned = true;
            ++result_.pruned;
            // A line may go on from here: its game process is held until the line has chosen.
            if (job.fd >= 0 && !options_.replayRestore && job.from >= 0 && lines_.mayGoOn(job.from, job.move.label)) {
                keep = true;
                heldForLines_[job.from].push_back(id);
                generation_[id] = generation_[job.from] + 1;
            }
        } else if ((options_.replayRestore || job.fd >= 0) && makeRoomFor(place)) {
            frontier_.insert(place, byHoldings);
            const int generation = job.from >= 0 ? generation_[job.from] + 1 : 0;
            const bool fresh = options_.freshEvery > 0 && generation >= options_.freshEvery;
            if (fresh && !options_.replayRestore) restoreHolder(id);
            keep = !fresh && !options_.replayRestore;
            generation_[id] = fresh ? 0 : generation;
        }
    }
    // A line that chose the move goes on (once the new state's place is settled).
    if (id >= 0 && job.from >= 0) lines_.recordMove(job.from, job.move.label, id, result_.states);
    // The first ending that leads into a next game with these system flags makes its line the
    // known way, followed first.
    if (searchedOn && result_.states[static_cast<size_t>(id)].kind == Outcome::Kind::ending &&
        guidedSystemFlags_.insert(systemFlags(result_.states[static_cast<size_t>(id)].key)).second)
        lines_.addGuide(id, result_.states);
    if (job.fd < 0) return;
    if (keep) {
        channels_[job.fd].writeLine("keep " + std::to_string(id));
        jobOfChannel_.erase(job.fd);
        stateOfChannel_[job.fd] = id;
        holderOfState_[id] = job.fd;
    } else {
        channels_[job.fd].writeLine("drop");
        closeChannel(job.fd);
    }
    job.fd = -1;
}

void Explorer::Search::checkStop() {
    const bool allWanted = !options_.until.empty() &&
                           std::all_of(options_.until.begin(), options_.until.end(),
                                       [&](const std::string& name) { return seen_.count(name) != 0; });
    if (elapsed() > options_.maxSeconds || allWanted) stopped_ = true;
}

void Explorer::Search::progress(size_t frontier) {
    if (!options_.progress || elapsed() - lastProgress_ < 0.5) return;
    lastProgress_ = elapsed();
    size_t endings = 0;
    for (const ExploredState& state : result_.states) endings += state.kind == Outcome::Kind::ending;
    std::fprintf(stderr,
                 "\rstates %zu  moves %zu  moves/s %.1f  frontier %zu  held %zu  pruned %zu  endings %zu  "
                 "achievements %zu   ",
                 result_.states.size(), result_.moves, static_cast<double>(result_.moves) / std::max(elapsed(), 1e-3),
                 frontier, holderOfState_.size(), result_.pruned, endings, result_.achievements.size());
    std::fflush(stderr);
}

void Explorer::Search::listBatch(const std::vector<int>& batch) {
    size_t next = 0;
    for (;;) {
        // With the replay restore every state is replayed afresh, up to `workers` at once.
        size_t running = 0;
        for (int state : batch) running += listings_.count(state) && !listings_[state].done;
        while (next < batch.size() && (!options_.replayRestore || running < static_cast<size_t>(options_.workers))) {
            const int state = batch[next++];
            listings_[state] = Listing{};
            if (options_.replayRestore) {
                spawnSession(newJob(state, {}, 0, true), result_.replayTo(state), std::nullopt);
                ++running;
            } else if (holderOfState_.count(state)) {
                channels_[holderOfState_[state]].writeLine("list");
            } else if (!awaitingHello(state)) {
                listings_[state].failure = "the game process holding the state is gone";
                listings_[state].done = true;
            }
        }
        const bool done = next == batch.size() && std::all_of(batch.begin(), batch.end(), [&](int state) {
                              return listings_[state].done;
                          });
        if (done) break;
        pump(200);
        const size_t busy = batchPlaying_ + linePlaying_.size() + restoring_ + (options_.replayRestore ? running : 0);
        serveLines(static_cast<size_t>(options_.workers) - std::min(busy, static_cast<size_t>(options_.workers)), false);
        checkStop();
        if (stopped_) return;
    }
    // A replayed state's process has done its work once it listed.
    if (options_.replayRestore)
        for (int state : batch)
            if (holderOfState_.count(state)) {
                channels_[holderOfState_[state]].writeLine("quit");
                closeChannel(holderOfState_[state]);
            }
}

bool Explorer::Search::checkListing(int state) {
    Listing& listing = listings_[state];
    const ExploredState& explored = result_.states[static_cast<size_t>(state)];
    if (!listing.failure.empty()) {
        addFault(listing.failure, state, "(restoring the state)", {});
        return false;
    }
    if (listing.key != explored.key)
        addFault("the restored state is not the state the search met", state, "(restoring the state)", {});
    // A module with no move is one this program cannot play, not a dead end of the game.
    const std::string responder = keyField(listing.key, "responder");
    if (listing.moves.empty() && !responder.empty() && responder.rfind("responder1:", 0) != 0)
        addFault("the explorer knows no move for the open module (" + responder + ")", state, "(listing its moves)", {});
    return true;
}

void Explorer::Search::addMoves(const std::vector<int>& states, std::vector<long>* order) {
    std::map<int, std::set<std::string>> chosen;
    size_t mostMoves = 0;
    for (int state : states) {
        mostMoves = std::max(mostMoves, listings_[state].moves.size());
        chosen[state] = lines_.choose(state, labelsOf(listings_[state].moves), result_.states);
    }
    // The moves are taken in turn from the states, so that many holders fork copies at once.
    for (size_t index = 0; index < mostMoves; ++index)
        for (int state : states) {
            if (index >= listings_[state].moves.size()) continue;
            const Move& move = listings_[state].moves[index];
            const bool lineMove = chosen[state].count(move.label) != 0;
            const ExploredState& explored = result_.states[static_cast<size_t>(state)];
            if (!lineMove && isItemUse(move.label) &&
                (uselessUses_.count(useContext(explored.key) + move.label) ||
                 !lines_.worthUsing(state, move.label, std::atoi(move.label.c_str() + itemUsePrefix.size())))) {
                ++result_.skipped;
                result_.states[static_cast<size_t>(state)].usesSkipped = true;
                continue;
            }
            const long number = newJob(state, move, index).number;
            if (order && !lineMove)
                order->push_back(number);
            else
                lineMoves_.add(number, lineMove, systemFlags(explored.key), storyProgress(explored.key));
            ++movesLeft_[state];
            ++movesUntaken_[state];
        }
    // A state with no move to play is searched already.
    for (int state : states) {
        if (movesLeft_.count(state)) continue;
        lineOpen_.erase(state);
        markExpanded(state);
        if (holderOfState_.count(state)) {
            channels_[holderOfState_[state]].writeLine("quit");
            closeChannel(holderOfState_[state]);
        }
    }
}

void Explorer::Search::takeForLines(int state) {
    frontier_.remove(state);
    if (!options_.replayRestore && !holderOfState_.count(state) && !awaitingHello(state)) restoreHolder(state);
}

void Explorer::Search::listForLines() {
    if (options_.replayRestore) return;
    // Each state open for the lines has a game process held: they are bounded like the frontier's.
    const size_t mostOpen = std::max(static_cast<size_t>(options_.workers), options_.maxHeld / 2);
    if (lineOpen_.size() >= mostOpen) return;
    for (int state : lines_.takeWaiting(mostOpen - lineOpen_.size(), result_.states)) {
        // One being expanded already: its lines choose by its listing once it is in.
        if (listings_.count(state)) {
            if (movesUntaken_.count(state)) lines_.choose(state, labelsOf(listings_[state].moves), result_.states);
            continue;
        }
        takeForLines(state);
        listings_[state] = Listing{};
        // A fresh holder lists once it stands there.
        if (holderOfState_.count(state)) channels_[holderOfState_[state]].writeLine("list");
        lineOpen_.insert(state);
        lineListing_.insert(state);
    }
}

void Explorer::Search::serveLines(size_t free, bool batchWaiting) {
    std::vector<long> done;
    for (long number : linePlaying_)
        if (jobs_[number].hasResult) done.push_back(number);
    for (long number : done) {
        linePlaying_.erase(number);
        takeInMove(number);
    }
    free += done.size();
    listForLines();
    std::vector<int> listed;
    for (int state : lineListing_)
        if (listings_[state].done) listed.push_back(state);
    for (int state : listed) {
        lineListing_.erase(state);
        if (checkListing(state))
            addMoves({state}, nullptr);
        else
            lineOpen_.erase(state);
    }
    const size_t halfOfWorkers = std::max<size_t>(1, static_cast<size_t>(options_.workers) / 2);
    while (!stopped_ && free > 0 && !lineMoves_.empty()) {
        if (!lineMoves_.nextIsChosen() && batchWaiting && linePlaying_.size() >= halfOfWorkers) break;
        const long number = lineMoves_.take();
        linePlaying_.insert(number);
        dispatch(jobs_[number]);
        --free;
    }
}

bool Explorer::Search::linesBusy() const {
    return lines_.hasWaiting() || !lineMoves_.empty() || !linePlaying_.empty() || !lineOpen_.empty();
}

void Explorer::Search::dispatch(Job& job) {
    if (options_.replayRestore) {
        spawnSession(job, result_.replayTo(job.from), job.move);
        return;
    }
    const auto holder = holderOfState_.find(job.from);
    if (holder == holderOfState_.end()) {
        finishJob(job, faultOutcome("the game process holding the state ended before the move"));
        return;
    }
    awaitingCopy_[job.from].insert(job.number);
    channels_[holder->second].writeLine("play " + std::to_string(job.moveIndex) + " " + std::to_string(job.number));
    if (--movesLeft_[job.from] == 0) {
        movesLeft_.erase(job.from);
        lineOpen_.erase(job.from);
        channels_[holder->second].writeLine("quit");
        // The connection stays open for the holder's "P" and "X" lines until it ends.
        holderOfState_.erase(holder);
    }
}

void Explorer::Search::takeInMove(long number) {
    Job& job = jobs_[number];
    const int from = job.from;
    takeIn(job);
    jobs_.erase(number);
    if (--movesUntaken_[from] != 0) return;
    movesUntaken_.erase(from);
    markExpanded(from);
}

bool Explorer::Search::addNextBatch(std::vector<long>& order) {
    if (stopped_ || frontier_.empty() || atStateLimit()) return false;
    const std::vector<int> batch = takeBatch();
    listBatch(batch);
    if (stopped_) return false;
    std::vector<int> listed;
    for (int state : batch)
        if (checkListing(state)) listed.push_back(state);
    addMoves(listed, &order);
    return true;
}

void Explorer::Search::playBatches() {
    std::vector<long> order;
    addNextBatch(order);
    const size_t workers = static_cast<size_t>(options_.workers);
    const size_t window = windowPerWorker * workers;
    size_t dispatched = 0, taken = 0;
    // The next batch is listed while the last moves of this one are played, once all but a
    // window of its outcomes are in: always at the same outcome, so that the frontier it is taken
    // from is the same whatever the timing.
    size_t nextBatchAt = order.size() - std::min(order.size(), window);
    bool more = true;
    const auto takeInReady = [&] {
        for (;;) {
            if (more && taken == nextBatchAt) {
                more = addNextBatch(order);
                nextBatchAt = std::max(taken + 1, order.size() - std::min(order.size(), window));
            }
            if (taken >= dispatched || !jobs_[order[taken]].hasResult) return;
            takeInMove(order[taken++]);
        }
    };
    while (taken < order.size() || (order.empty() && frontier_.empty() && linesBusy())) {
        takeInReady();
        if (stopped_) return;
        size_t playing = 0;
        for (size_t i = taken; i < dispatched; ++i) playing += !jobs_[order[i]].hasResult;
        const auto freeWorkers = [&] {
            const size_t busy = playing + linePlaying_.size() + restoring_;
            return workers - std::min(busy, workers);
        };
        const auto batchWaiting = [&] { return dispatched < order.size() && dispatched - taken < window; };
        serveLines(freeWorkers(), batchWaiting());
        for (; !stopped_ && freeWorkers() > 0 && batchWaiting(); ++playing) dispatch(jobs_[order[dispatched++]]);
        batchPlaying_ = playing;
        if (stopped_) return;
        pump(playing > 0 || linesBusy() ? 200 : 0);
        checkStop();
        progress(frontier_.size());
    }
    batchPlaying_ = 0;
}

void Explorer::Search::restoreHolder(int state) {
    letGo_.erase(state);
    Job& holding = newJob(state, {});
    holding.holding = true;
    ++restoring_;
    ++result_.freshHolders;
    generation_[state] = 0;
    spawnSession(holding, result_.replayTo(state), std::nullopt);
}

void Explorer::Search::markExpanded(int state) {
    ExploredState& explored = result_.states[static_cast<size_t>(state)];
    explored.expanded = true;
    listings_.erase(state);
    if (explored.pruned) {
        explored.pruned = false;
        --result_.pruned;
    }
    lines_.expanded(state, result_.states);
    const auto held = heldForLines_.find(state);
    if (held == heldForLines_.end()) return;
    // Those the lines did not go to (one they went through may be being expanded still).
    for (int child : held->second)
        if (!lines_.waitsOn(child) && !listings_.count(child)) letGo(child);
    heldForLines_.erase(held);
}

std::vector<int> Explorer::Search::takeBatch() {
    return frontier_.take(std::max<size_t>(8, batchPerWorker * static_cast<size_t>(options_.workers)));
}

void Explorer::Search::shutDown() {
    // The socket goes first: a copy still connecting or waiting to be accepted then ends too.
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
    if (epollFd_ >= 0) ::close(epollFd_);
    epollFd_ = -1;
    for (auto& [fd, channel] : channels_) channel.close();
    channels_.clear();
    for (pid_t pid : alive_) ::kill(pid, SIGKILL);
    while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
    ::sigaction(SIGCHLD, &formerOnChildEnded_, nullptr);
    fs::remove(socketPath_);
}

ExploreResult Explorer::Search::run() {
    fs::create_directories(options_.workDir);
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    std::signal(SIGPIPE, SIG_IGN);
    if (!openSocket()) {
        addFault("the explorer cannot listen on " + socketPath_ + ": " + std::strerror(errno), -1, "start", {});
        return result_;
    }
    // Game processes are reaped when one has ended, not on every wait: with thousands held, a
    // look among them costs.
    struct sigaction onChildEnded{};
    onChildEnded.sa_handler = [](int) { childEnded = 1; };
    onChildEnded.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    ::sigaction(SIGCHLD, &onChildEnded, &formerOnChildEnded_);
    // The start: a new game's first moment on the start floor.
    {
        Job& start = newJob(-1, {"start", {"wait 1"}});
        const long number = start.number;
        spawnSession(start, {}, start.move);
        while (!jobs_[number].hasResult) pump(200);
        takeIn(jobs_[number]);
        jobs_.erase(number);
    }
    while ((!frontier_.empty() || linesBusy()) && !stopped_ && !atStateLimit()) playBatches();
    if (atStateLimit()) cut_ = true;
    shutDown();
    if (options_.progress) std::fprintf(stderr, "\n");
    result_.seconds = elapsed();
    result_.guided = lines_.statesGuided();
    result_.complete = !stopped_ && !cut_ && std::all_of(result_.states.begin(), result_.states.end(), [](const ExploredState& s) {
        return s.kind != Outcome::Kind::state || s.expanded;
    });
    return result_;
}

ExploreResult Explorer::run() { return Search(options_).run(); }

}  // namespace explore
