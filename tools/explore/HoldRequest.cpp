/*
 * Passes the making of a holder process through a text file: one side writes the request as lines
 * of a name and a value, the new process reads it back and runs it. Running connects to the
 * socket, announces the job, then replays the prefix in a fresh game and serves the state reached.
 * Names written and names read must stay in step, since a name the reader does not know is passed
 * over without notice.
 */
#include "tools/explore/HoldRequest.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "tools/explore/GameSession.h"
#include "tools/explore/LineChannel.h"
#include "tools/explore/Texts.h"

namespace explore {

bool HoldRequest::write(const std::string& path) const {
    std::ofstream out(path, std::ios::trunc);
    out << "job " << job << '\n'
        << "resources " << resourceDir << '\n'
        << "stage " << stage << '\n'
        << "seed " << seed << '\n'
        << "socket " << holder.socketPath << '\n'
        << "work " << holder.workDir << '\n'
        << "log " << workerLog << '\n'
        << "settle " << holder.settleSeconds << '\n'
        << "moveSeconds " << holder.moveSeconds << '\n'
        << "exactCell " << holder.exactCell << '\n';
    for (int floor : holder.floors) out << "floor " << floor << '\n';
    // Left out when there is no first move, so that the reader's optional stays empty.
    if (firstMove) out << "move " << StateHolder::moveText(*firstMove) << '\n';
    for (const std::string& line : prefix) out << "prefix " << line << '\n';
    // The flush pushes the buffered text out now, so a failed write still shows in the stream's
    // state and in the result.
    return static_cast<bool>(out.flush());
}

std::optional<HoldRequest> HoldRequest::read(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    HoldRequest request;
    bool hasJob = false;
    // Lines may come in any order. A repeated name replaces its earlier value, except `floor` and
    // `prefix`, which add up; the prefix lines keep their order in the file, which is the order of
    // play.
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> parts = splitText(line, ' ', 2);
        const std::string& name = parts[0];
        const std::string value = parts.size() > 1 ? parts[1] : std::string();
        if (name == "job") request.job = std::stol(value), hasJob = true;
        else if (name == "resources") request.resourceDir = value;
        else if (name == "stage") request.stage = std::stoi(value);
        else if (name == "seed") request.seed = std::stol(value);
        else if (name == "socket") request.holder.socketPath = value;
        else if (name == "work") request.holder.workDir = value;
        else if (name == "log") request.workerLog = value;
        else if (name == "settle") request.holder.settleSeconds = std::stod(value);
        else if (name == "moveSeconds") request.holder.moveSeconds = static_cast<unsigned int>(std::stoul(value));
        else if (name == "exactCell") request.holder.exactCell = value == "1";
        else if (name == "floor") request.holder.floors.insert(std::stoi(value));
        else if (name == "move") request.firstMove = StateHolder::parseMove(value);
        else if (name == "prefix") request.prefix.push_back(value);
    }
    // The job has a default of 0, which cannot tell a missing line from `job 0`; hence the flag.
    if (!hasJob || request.holder.socketPath.empty()) return std::nullopt;
    return request;
}

int HoldRequest::run() const {
    if (!workerLog.empty()) {
        const int log = ::open(workerLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        // When the log cannot be opened, stderr stays the inherited one.
        if (log >= 0) ::dup2(log, STDERR_FILENO);
    }
    LineChannel channel = LineChannel::connectTo(holder.socketPath);
    // Comes before the game is built: if the greeting fails, the process ends with 1 and no game
    // is started.
    if (!StateHolder::hello(channel, job)) return 1;
    const std::string dataDir = StateHolder::dataDirOf(holder.workDir, job);
    const GameSession session{resourceDir, dataDir, stage, seed};
    ::alarm(holder.moveSeconds);
    // The alarm bounds the replay: by default SIGALRM ends the process once moveSeconds have
    // passed. The callback cancels it first, so that serving is not cut short by the time left
    // over.
    const std::string failure = session.run(prefix, [&](host::ReplayRunner& runner, engine::testing::Harness& harness) {
        ::alarm(0);
        StateHolder(holder, channel, dataDir).serve(runner, harness, firstMove);
    });
    channel.writeLine("F\t" + (failure.empty() ? std::string("the game ended before the state was reached") : failure));
    return 0;
}

}  // namespace explore
