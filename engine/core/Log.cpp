#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct LogState {
    // Held while an entry is printed and handed to the sinks: entries from any thread reach the
    // sinks one at a time, in one order. Recursive, so that a sink may itself log.
    std::recursive_mutex mutex;
    std::vector<std::pair<int, Log::Sink>> sinks;
    std::set<std::string> missing;
    int nextHandle = 1;
    LogLevel stderrLevel = LogLevel::Info;
};

LogState& state() {
    static LogState* s = new LogState();  // never destroyed: logging works during shutdown
    return *s;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void dispatch(const LogEntry& entry) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (entry.level >= s.stderrLevel) {
        std::string label = levelName(entry.level);
        if (entry.level >= LogLevel::Warning) label += " " + entry.kind;
        std::fprintf(stderr, "[%s] %s\n", label.c_str(), entry.message.c_str());
    }
    // A copy, so that a sink may add or remove sinks.
    const std::vector<std::pair<int, Log::Sink>> sinks = s.sinks;
    for (const auto& [handle, sink] : sinks) sink(entry);
}

}  // namespace

void Log::write(LogLevel level, const std::string& message) {
    dispatch(LogEntry{"log", level, message, {}});
}

void Log::problem(LogLevel level, const std::string& kind, const std::string& message) {
    dispatch(LogEntry{kind, level, message, {}});
}

void Log::event(const std::string& kind, const std::string& message, ValueMap fields) {
    dispatch(LogEntry{kind, LogLevel::Debug, message, std::move(fields)});
}

void Log::missingFile(const std::string& name) {
    {
        auto& s = state();
        std::lock_guard lock(s.mutex);
        if (!s.missing.insert(name).second) return;
    }
    problem(LogLevel::Warning, "missing-file", "missing file: " + name);
}

int Log::addSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    int handle = s.nextHandle++;
    s.sinks.emplace_back(handle, std::move(sink));
    return handle;
}

void Log::removeSink(int handle) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [handle](const auto& entry) { return entry.first == handle; });
}

void Log::setStderrLevel(LogLevel level) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.stderrLevel = level;
}

}  // namespace engine
