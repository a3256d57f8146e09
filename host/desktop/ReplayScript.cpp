#include "host/desktop/ReplayScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace host {

std::vector<ReplayCommand> parseReplayScript(const std::string& text) {
    std::vector<ReplayCommand> commands;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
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
    if (*end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace host
