/*
 * Registers a log sink that keeps the messages of warning level and above until the destructor
 * removes it.
 */
#include "WarningCapture.h"

#include "engine/core/Log.h"

namespace moduletest {

WarningCapture::WarningCapture()
    : handle_(engine::Log::addSink([this](const engine::LogEntry& entry) {
          if (entry.level >= engine::LogLevel::Warning) lines_.push_back(entry.message);
      })) {}

WarningCapture::~WarningCapture() { engine::Log::removeSink(handle_); }

std::vector<std::string> WarningCapture::matching(const std::vector<std::string>& pieces) const {
    std::vector<std::string> found;
    for (const std::string& line : lines_) {
        // Starts true, so an empty list of pieces matches every kept line; otherwise one missing
        // piece drops the line.
        bool all = true;
        for (const std::string& piece : pieces) all = all && line.find(piece) != std::string::npos;
        if (all) found.push_back(line);
    }
    return found;
}

}  // namespace moduletest
