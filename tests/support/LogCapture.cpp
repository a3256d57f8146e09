/*
 * Stores log entries through a sink that is registered for exactly the lifetime of the object. The
 * sink and the queries share one mutex, and queries hand out copies, so a result stays valid while
 * other threads go on logging.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace testsupport {

LogCapture::LogCapture() {
    // The sink keeps a pointer to this object, so the object must stay at one address.
    sink_ = engine::Log::addSink([this](const engine::LogEntry& entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
    });
}

// The sink goes before the members are destroyed, so the mutex and the list outlive its
// registration.
LogCapture::~LogCapture() { engine::Log::removeSink(sink_); }

std::vector<engine::LogEntry> LogCapture::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<engine::LogEntry> LogCapture::ofKind(const std::string& kind) const {
    std::lock_guard lock(mutex_);
    std::vector<engine::LogEntry> found;
    std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(found),
                 [&kind](const engine::LogEntry& entry) { return entry.kind == kind; });
    return found;
}

std::vector<engine::LogEntry> LogCapture::problems() const {
    std::lock_guard lock(mutex_);
    std::vector<engine::LogEntry> found;
    // Relies on the levels being ordered by severity: Warning and whatever ranks above it pass.
    std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(found),
                 [](const engine::LogEntry& entry) { return entry.level >= engine::LogLevel::Warning; });
    return found;
}

size_t LogCapture::count(const std::string& text) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&text](const engine::LogEntry& entry) {
        return entry.message.find(text) != std::string::npos;
    }));
}

size_t LogCapture::countKind(const std::string& kind) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&kind](const engine::LogEntry& entry) {
        // Unlike ofKind, this leaves out entries below Warning.
        return entry.level >= engine::LogLevel::Warning && entry.kind == kind;
    }));
}

std::vector<std::string> LogCapture::matching(const std::vector<std::string>& pieces) const {
    std::vector<std::string> found;
    // problems() takes the lock itself; holding the non-recursive mutex here as well would
    // deadlock. With no pieces, every problem matches.
    for (const engine::LogEntry& entry : problems())
        if (std::all_of(pieces.begin(), pieces.end(),
                        [&entry](const std::string& piece) { return entry.message.find(piece) != std::string::npos; }))
            found.push_back(entry.message);
    return found;
}

::testing::AssertionResult LogCapture::warned(const std::vector<std::string>& pieces) const {
    // The check and the list below take separate snapshots, so an entry logged in between can
    // appear in the failure text.
    if (!matching(pieces).empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "no warning or error with all of the pieces among:";
    for (const engine::LogEntry& entry : problems()) failure << "\n  " << entry.message;
    return failure;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace testsupport
