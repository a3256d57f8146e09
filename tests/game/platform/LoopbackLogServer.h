#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A log server on 127.0.0.1 for one test: answers each GET with 200 and records its target
// (path and query) in arrival order. It serves until destroyed.
class LoopbackLogServer {
public:
    LoopbackLogServer();
    ~LoopbackLogServer();
    LoopbackLogServer(const LoopbackLogServer&) = delete;
    LoopbackLogServer& operator=(const LoopbackLogServer&) = delete;

    // "127.0.0.1:PORT", the form of the log server setting.
    std::string address() const;
    // The targets once `count` have arrived, or those received within 10 s.
    std::vector<std::string> waitForTargets(size_t count) const;
    // The targets received so far.
    std::vector<std::string> targets() const;

private:
    void serve();
    void answer(int connection);

    int listener_ = -1;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<std::string> targets_;
    std::thread thread_;
};
