#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace host {

// One line of a replay script: a command and its arguments, with its line number.
struct ReplayCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

// Splits a replay script into commands: one a line, words separated by spaces, blank lines
// skipped. A `#` that opens a line, or stands alone after a space, starts a comment; inside a
// word it belongs to the word (the `#K` steps of node paths).
std::vector<ReplayCommand> parseReplayScript(const std::string& text);

// Carries out replay commands through handlers registered by name. A handler returns "" when
// it has done its work, or the reason it could not; an unknown command or a failed one stops the
// run with a message naming the line.
class ReplayRunner {
public:
    using Handler = std::function<std::string(const ReplayCommand&)>;

    // Registers (or replaces) the handler of a command; `arity` is the list of argument counts
    // it accepts.
    void registerCommand(const std::string& name, std::vector<size_t> arity, Handler handler);
    bool hasCommand(const std::string& name) const { return handlers_.count(name) != 0; }

    // Runs the commands in order until the end, a `quit` (when a handler asks to stop) or the
    // first failure; gives "" or the failure message "line N: ...".
    std::string run(const std::vector<ReplayCommand>& commands);
    // Lets a handler end the run early (the `quit` command).
    void requestStop() { stopRequested_ = true; }
    // A handler ended the run early.
    bool wasStopped() const { return stopRequested_; }

private:
    struct Entry {
        std::vector<size_t> arity;
        Handler handler;
    };
    std::map<std::string, Entry> handlers_;
    bool stopRequested_ = false;
};

// Reads a number argument; false when it is not one.
bool parseNumber(const std::string& text, double& out);

}  // namespace host
