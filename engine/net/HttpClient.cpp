#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// Asks the transfer under way to stop once shutdown has begun.
int abandonWhenAsked(void* abandon, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(abandon)->load() ? 1 : 0;
}

// Performs one GET, drops the answer and logs the outcome.
void perform(CURL* curl, const std::string& url, const HttpClient::Timeouts& timeouts,
             std::atomic<bool>& abandon) {
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abandonWhenAsked);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abandon);
    CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_ABORTED_BY_CALLBACK) {
        logDebug("http: abandoned at shutdown: " + url);
        return;
    }
    if (result != CURLE_OK) {
        logDebug(std::string("http: failed (") + curl_easy_strerror(result) + "): " + url);
        return;
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    logDebug("http: " + std::to_string(status) + ": " + url);
}

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char given) {
               return lower == std::tolower(static_cast<unsigned char>(given));
           });
}

}  // namespace

HttpClient& HttpClient::getInstance() {
    static auto* client = new HttpClient();
    return *client;
}

HttpClient::HttpClient() : HttpClient(Timeouts{}) {}

HttpClient::HttpClient(Timeouts timeouts) : timeouts_(timeouts) {
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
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
        queue_.push_back(url);
        if (!worker_.joinable()) worker_ = std::thread(&HttpClient::run, this);
    }
    wake_.notify_one();
}

void HttpClient::shutdown(std::chrono::milliseconds grace) {
    std::deque<std::string> dropped;
    {
        std::unique_lock lock(mutex_);
        if (!stopping_) idle_.wait_for(lock, grace, [this] { return queue_.empty() && !busy_; });
        stopping_ = true;
        dropped.swap(queue_);
    }
    abandon_ = true;
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
    for (const auto& url : dropped) logInfo("http: dropped at shutdown: " + url);
}

void HttpClient::run() {
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    for (;;) {
        std::string url;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            url = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
        }
        if (curl)
            perform(curl.get(), url, timeouts_, abandon_);
        else
            logDebug("http: no transfer handle, dropped: " + url);
        {
            std::lock_guard lock(mutex_);
            busy_ = false;
        }
        idle_.notify_all();
    }
}

}  // namespace engine
