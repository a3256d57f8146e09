#pragma once

#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

namespace host {

// Writes every engine log entry to a file as one JSON object a line:
// {"time": game seconds, "kind": ..., "level": ..., "message": ..., fields...}.
class RunLog {
public:
    // Opens (truncates) the file; `clock` gives the game time stamped on each line. Entries may
    // come from the HTTP worker too, so `clock` must be safe to call from any thread.
    RunLog(const std::string& path, std::function<double()> clock);
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    // False when the file could not be opened.
    bool isOpen() const { return file_ != nullptr; }

private:
    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    int sink_ = 0;
    std::function<double()> clock_;
};

}  // namespace host
