#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/HttpTransport.h"

namespace engine {

// Sends HTTP GET requests one after another on a single worker thread, through its transport,
// and drops the answers; only a status or error line is logged (debug level). Nothing on the
// worker touches game state. get(), setTransport() and shutdown() are called from one thread,
// the main thread. Without a transport a request is logged and not sent, and no worker starts
// (the host run in-process: walkthrough tests, monkeys, the explorer's game processes, which fork).
class HttpClient {
public:
    // How long shutdown() waits by default for the queue to be sent.
    static constexpr std::chrono::milliseconds flushGrace{2000};

    // The client the game shares; never destroyed, the host calls shutdown() before exiting.
    static HttpClient& getInstance();

    explicit HttpClient(std::unique_ptr<HttpTransport> transport = nullptr);
    // Shuts down.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // How the requests from now on are sent; the one under way finishes on the former transport.
    void setTransport(std::unique_ptr<HttpTransport> transport);

    // Queues a GET for the URL and logs it as an "http" event with the field "url". URLs that
    // are not http:// or https:// are refused with a warning, as are all after shutdown().
    void get(const std::string& url);
    // Waits up to `grace` for the queued requests to be sent (a short session still sends its
    // access log), then abandons the one under way, drops and logs the rest and joins the worker.
    void shutdown(std::chrono::milliseconds grace = flushGrace);

    // True for URLs this client sends: an http or https scheme (any letter case) and a host part.
    static bool isSendable(const std::string& url);

private:
    void run();

    std::mutex mutex_;
    std::shared_ptr<HttpTransport> transport_;
    std::condition_variable wake_;
    // Signalled when the worker has finished a request.
    std::condition_variable idle_;
    std::deque<std::string> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::atomic<bool> abandon_{false};
    std::thread worker_;
};

}  // namespace engine
