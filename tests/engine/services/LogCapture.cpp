/*
 * Copies each log entry into a vector under a mutex, from the constructor's sink registration
 * until the destructor removes it. Readers take the same lock and get copies or counts, so other
 * threads may keep logging.
 */
#include "LogCapture.h"

#include <algorithm>

LogCapture::LogCapture() {
    sink_ = engine::Log::addSink([this](const engine::LogEntry& entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
    });
}

LogCapture::~LogCapture() { engine::Log::removeSink(sink_); }

std::vector<engine::LogEntry> LogCapture::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

size_t LogCapture::count(const std::string& text) const {
    std::lock_guard lock(mutex_);
    auto contains = [&text](const engine::LogEntry& entry) {
        return entry.message.find(text) != std::string::npos;
    };
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), contains));
}
