/*
 * Reads a replay script and carries it out. parseReplayScript strips comments and splits every
 * line into words, keeping the line number for messages; ReplayRunner::run then looks up each
 * command, checks its argument count and calls its handler. Unknown names and wrong counts
 * therefore surface only when the run reaches them, after earlier commands have taken effect.
 */
#include "host/desktop/ReplayScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace host {

namespace {

// Where the comment of a line begins: a '#' that opens the line or stands alone after a space
// ("tap 10 20  # the door"); a '#' inside a word is a node path step ("tapnode 1/#0").
size_t commentStart(const std::string& line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line[first] == '#') return first;
    for (size_t i = 1; i < line.size(); ++i) {
        const bool afterSpace = line[i - 1] == ' ' || line[i - 1] == '\t';
        // A '#' at the very end of the line counts as standing alone. In "tap 1 2 #door" the '#'
        // touches a word, so "#door" stays as a third argument.
        const bool beforeSpace = i + 1 == line.size() || line[i + 1] == ' ' || line[i + 1] == '\t';
        if (line[i] == '#' && afterSpace && beforeSpace) return i;
    }
    return line.size();
}

}  // namespace

std::vector<ReplayCommand> parseReplayScript(const std::string& text) {
    std::vector<ReplayCommand> commands;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so the number matches the script as an editor
        // shows it.
        ++number;
        // With no comment the start equals the line's length, and erasing from there removes
        // nothing.
        line.erase(commentStart(line));
        std::istringstream words(line);
        ReplayCommand command;
        command.line = number;
        if (!(words >> command.name)) continue;
        for (std::string word; words >> word;) command.args.push_back(word);
        commands.push_back(std::move(command));
    }
    return commands;
}

void ReplayRunner::registerCommand(const std::string& name, std::vector<size_t> arity, Handler handler) {
    handlers_[name] = Entry{std::move(arity), std::move(handler)};
}

std::string ReplayRunner::run(const std::vector<ReplayCommand>& commands) {
    // Clears a stop left from an earlier run, so a runner can be used again.
    stopRequested_ = false;
    for (const auto& command : commands) {
        const std::string where = "line " + std::to_string(command.line) + ": ";
        auto it = handlers_.find(command.name);
        if (it == handlers_.end()) return where + "unknown command '" + command.name + "'";
        const auto& arity = it->second.arity;
        if (std::find(arity.begin(), arity.end(), command.args.size()) == arity.end())
            return where + "wrong number of arguments for '" + command.name + "'";
        std::string failure = it->second.handler(command);
        if (!failure.empty()) return where + command.name + ": " + failure;
        if (stopRequested_) break;
    }
    return "";
}

bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Rejects trailing text as well as "nan", "inf" and overflowing input such as "1e999", so
    // handlers can compare values without handling NaN.
    if (*end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace host
