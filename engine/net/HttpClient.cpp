/*
 * Sends GET requests one at a time on a worker thread, so callers do not wait for the network.
 * get() checks the URL and queues it, and run() takes URLs off the queue in order and hands them
 * to the transport. The mutex guards the queue, the transport pointer and the busy flag; wake_
 * tells the worker of new work or a stop, and idle_ tells shutdown() that a request is done.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

// `prefix` must be in lower case, because only the characters of `text` are lowered.
bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char given) {
               return lower == std::tolower(static_cast<unsigned char>(given));
           });
}

}  // namespace

HttpClient& HttpClient::getInstance() {
    // The instance is never deleted, so its destructor does not shut the worker down at program
    // exit.
    static auto* client = new HttpClient();
    return *client;
}

HttpClient::HttpClient(std::unique_ptr<HttpTransport> transport) : transport_(std::move(transport)) {}

void HttpClient::setTransport(std::unique_ptr<HttpTransport> transport) {
    std::lock_guard lock(mutex_);
    transport_ = std::move(transport);
}

HttpClient::~HttpClient() { shutdown(); }

bool HttpClient::isSendable(const std::string& url) {
    for (const std::string scheme : {"http://", "https://"})
        if (startsWithIgnoringCase(url, scheme) && url.size() > scheme.size() &&
            url[scheme.size()] != '/')
            return true;
    return false;
}

void HttpClient::get(const std::string& url) {
    if (!isSendable(url)) {
        logWarning("refused-url", "http: refused (only http and https URLs are sent): " + url);
        return;
    }
    if (stopping_) {  // only the calling thread writes it, so reading it here is safe
        logWarning("refused-url", "http: refused after shutdown: " + url);
        return;
    }
    Log::event("http", url, {{"url", url}});  // before the worker can log the outcome
    {
        std::lock_guard lock(mutex_);
        if (!transport_) {
            logDebug("http: not sent (no transport): " + url);
            return;
        }
        queue_.push_back(url);
        // The thread starts with the first queued URL, so a client that sends nothing has none to
        // join.
        if (!worker_.joinable()) worker_ = std::thread(&HttpClient::run, this);
    }
    wake_.notify_one();
}

void HttpClient::shutdown(std::chrono::milliseconds grace) {
    std::deque<std::string> dropped;
    {
        std::unique_lock lock(mutex_);
        // Gives queued and running requests up to `grace` to finish; a repeated shutdown skips the
        // wait.
        if (!stopping_) idle_.wait_for(lock, grace, [this] { return queue_.empty() && !busy_; });
        stopping_ = true;
        dropped.swap(queue_);
    }
    // Set only after the grace period, as the transport receives this flag with the request; the
    // join below lasts until its get() returns.
    abandon_ = true;
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
    for (const auto& url : dropped) logInfo("http: dropped at shutdown: " + url);
}

void HttpClient::run() {
    for (;;) {
        std::string url;
        std::shared_ptr<HttpTransport> transport;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            url = std::move(queue_.front());
            queue_.pop_front();
            // Set under the same lock as the pop, so shutdown() cannot see an empty queue and take
            // the client for idle while this URL is still unsent.
            busy_ = true;
            // The worker's own reference keeps this transport alive if setTransport() replaces it
            // during the request.
            transport = transport_;
        }
        if (transport)
            transport->get(url, abandon_);
        else
            logDebug("http: not sent (no transport): " + url);
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

}  // namespace engine
