#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

// Collects every log entry written while it exists, from any thread.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The entries so far, in order.
    std::vector<engine::LogEntry> entries() const;
    // How many entries have a message containing the text.
    size_t count(const std::string& text) const;

private:
    mutable std::mutex mutex_;
    std::vector<engine::LogEntry> entries_;
    int sink_ = 0;
};
