/*
 * Mirrors engine log entries into a file by registering a sink for the lifetime of the object. The
 * sink captures this object, builds one JSON line per entry and writes it under a mutex, since
 * entries may arrive on several threads.
 */
#include "host/desktop/RunLog.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace host {

namespace {

const char* levelName(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Debug: return "debug";
        case engine::LogLevel::Info: return "info";
        case engine::LogLevel::Warning: return "warning";
        case engine::LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

RunLog::RunLog(const std::string& path, std::function<double()> clock) : clock_(std::move(clock)) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        engine::logError("write-failed", "cannot write the run log: " + path);
        // No sink is registered in this case, and the destructor relies on the null file to skip
        // its cleanup.
        return;
    }
    sink_ = engine::Log::addSink([this](const engine::LogEntry& entry) {
        // The entry's own fields go in first, so the four standard keys win over fields of the
        // same name.
        engine::ValueMap line = entry.fields;
        line["time"] = engine::Value(clock_ ? clock_() : 0.0);
        line["kind"] = engine::Value(entry.kind);
        line["level"] = engine::Value(levelName(entry.level));
        line["message"] = engine::Value(entry.message);
        std::string text = engine::toJson(engine::Value(std::move(line)));
        text.push_back('\n');
        // The text is built before locking; the lock keeps lines whole when threads write
        // together.
        std::lock_guard lock(mutex_);
        std::fwrite(text.data(), 1, text.size(), file_);
        // Flushing per line keeps the entries written so far if the process crashes.
        std::fflush(file_);
    });
}

RunLog::~RunLog() {
    if (!file_) return;
    // The sink must go before the file closes, or a later entry would write to a closed file.
    engine::Log::removeSink(sink_);
    std::fclose(file_);
}

}  // namespace host
