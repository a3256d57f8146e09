#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTP server on 127.0.0.1 (a free port) for tests. It takes one request per connection and
// records its target (path and query); it either answers 200 and closes, or stays silent and
// keeps the connection open until it is destroyed. It serves at most 32 connections.
class LoopbackHttpServer {
public:
    enum class Reply { Answer, Silence };

    explicit LoopbackHttpServer(Reply reply);
    // Stops serving and closes every connection.
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:PORT" followed by the target.
    std::string url(const std::string& target) const;
    // The targets received once `count` have arrived, or after 10 s those received by then.
    std::vector<std::string> waitForRequests(size_t count) const;
    // The targets received so far.
    std::vector<std::string> requests() const;

private:
    void serve();
    // Reads one request head from the connection; "" when none arrives in time.
    std::string readRequestTarget(int connection) const;

    const Reply reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<std::string> targets_;
    std::vector<int> heldConnections_;
    std::thread thread_;
};
