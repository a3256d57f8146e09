#pragma once

#include <functional>
#include <string>

#include "engine/core/Value.h"

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// One entry of the log: a plain message (kind "log"), a warning or error (kind: the problem's
// short fixed word) or a structured event such as a scene change or a bridge call, with its fields.
struct LogEntry {
    std::string kind;
    LogLevel level = LogLevel::Info;
    std::string message;
    ValueMap fields;
};

// The process-wide log. Messages at or above the stderr level go to stderr; every entry goes to
// the registered sinks (the host's run log, tests). Any thread may log (the HTTP worker does):
// entries reach the sinks one at a time under the log's lock, so a sink needs no lock of its
// own, and once `removeSink` returns that sink is not called again.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    // Writes a plain message (debug or info).
    static void write(LogLevel level, const std::string& message);
    // Records a warning or an error. `kind` is a short fixed word naming the problem
    // ("missing-file", "bad-value", "save-failed", ...); `message` names the file and key involved.
    static void problem(LogLevel level, const std::string& kind, const std::string& message);
    // Records a structured event; `message` is its human-readable summary.
    static void event(const std::string& kind, const std::string& message, ValueMap fields = {});
    // Logs `missing file: NAME` as a warning, once per name for the life of the process.
    static void missingFile(const std::string& name);

    // Adds a sink and returns its handle.
    static int addSink(Sink sink);
    // Removes the sink with the given handle.
    static void removeSink(int handle);
    // Sets the lowest level printed to stderr (default Info).
    static void setStderrLevel(LogLevel level);
};

inline void logDebug(const std::string& m) { Log::write(LogLevel::Debug, m); }
inline void logInfo(const std::string& m) { Log::write(LogLevel::Info, m); }
inline void logWarning(const std::string& kind, const std::string& m) { Log::problem(LogLevel::Warning, kind, m); }
inline void logError(const std::string& kind, const std::string& m) { Log::problem(LogLevel::Error, kind, m); }

}  // namespace engine
