#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace testsupport {

// Collects every log entry written while it exists, from any thread (the HTTP worker logs too).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The entries so far, in order.
    std::vector<engine::LogEntry> entries() const;
    // The entries of that kind so far, in order.
    std::vector<engine::LogEntry> ofKind(const std::string& kind) const;
    // The warnings and errors so far, in order.
    std::vector<engine::LogEntry> problems() const;
    // How many entries have a message containing the text.
    size_t count(const std::string& text) const;
    // The messages of the warnings and errors that contain every one of the pieces.
    std::vector<std::string> matching(const std::vector<std::string>& pieces) const;
    // Success when a warning or error contains every one of the pieces; otherwise the failure
    // lists the warnings and errors.
    ::testing::AssertionResult warned(const std::vector<std::string>& pieces) const;
    // How many warnings and errors of that kind there are.
    size_t countKind(const std::string& kind) const;
    // Forgets the entries so far.
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<engine::LogEntry> entries_;
    int sink_ = 0;
};

}  // namespace testsupport
