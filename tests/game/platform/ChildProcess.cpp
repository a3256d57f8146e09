/*
 * Starts a program with its stdout and stderr on two pipes, collects both until they close, then
 * reaps the process. The environment and argument strings are copied first, because posix_spawnp
 * needs writable, null-terminated pointer arrays. Both pipes are polled in one loop, since a child
 * blocked on a full pipe would stall if the parent waited on the other. If a pipe or the start
 * fails, the Result keeps exit status -1.
 */
#include "ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace {

// The current environment with the given NAME=VALUE entries replacing or joining it.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& overrides) {
    std::vector<std::string> merged;
    // Names are compared whole up to the '=', so an override A=2 replaces A=1 but leaves AB=1
    // alone.
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (char** entry = environ; *entry; ++entry) {
        const std::string current = *entry;
        bool replaced = false;
        for (const std::string& o : overrides) replaced = replaced || nameOf(o) == nameOf(current);
        if (!replaced) merged.push_back(current);
    }
    merged.insert(merged.end(), overrides.begin(), overrides.end());
    return merged;
}

// The result points into the given strings, so they must outlive it and stay unchanged while it is
// in use. The null at the end marks the end of the list for posix_spawnp.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

}  // namespace

ChildProcess::Result ChildProcess::run(const std::vector<std::string>& argv,
                                       const std::vector<std::string>& environment) {
    Result result;
    int outPipe[2];
    int errPipe[2];
    if (::pipe(outPipe) != 0) return result;
    if (::pipe(errPipe) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions run in the child: the write ends become its stdout and stderr, and the read
    // ends are closed there.
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    std::vector<std::string> args = argv;
    std::vector<std::string> env = mergedEnvironment(environment);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr,
                                     pointers(args).data(), pointers(env).data());
    // The parent then gives up its own write ends; while it held them, the reads below would not
    // see end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    if (spawned != 0) {
        ::close(outPipe[0]);
        ::close(errPipe[0]);
        result.err = "cannot start " + args[0];
        return result;
    }

    pollfd streams[] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* texts[] = {&result.out, &result.err};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int open = 2;
    while (open > 0 && std::chrono::steady_clock::now() < deadline) {
        // The 100 ms limit brings the loop back to its deadline check even when the child is
        // silent.
        if (::poll(streams, 2, 100) <= 0) continue;
        for (int i = 0; i < 2; ++i) {
            // A hang-up is read too, because it may come without new data, and the read of 0 bytes
            // then closes the stream.
            if (streams[i].fd < 0 || !(streams[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t got = ::read(streams[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                texts[i]->append(buffer, static_cast<size_t>(got));
                continue;
            }
            ::close(streams[i].fd);
            // poll ignores negative descriptors, so the finished stream can stay in the array.
            streams[i].fd = -1;
            --open;
        }
    }
    // Streams still open here mean the deadline passed. A killed child has not exited normally, so
    // exitStatus stays -1.
    if (open > 0) ::kill(pid, SIGKILL);
    for (const pollfd& stream : streams)
        if (stream.fd >= 0) ::close(stream.fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    return result;
}
