/*
 * Performs blocking GET requests on one libcurl handle and reports the outcome only in the debug
 * log. Because the handle is shared between requests, get() must not run on two threads at once
 * for the same object.
 */
#include "engine/backend/curl/CurlHttpTransport.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

// libcurl takes any count other than the full size as a write error, so everything is claimed as
// consumed.
size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

// Asks the transfer under way to stop once shutdown has begun.
int abandonWhenAsked(void* abandon, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero result makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK.
    return static_cast<const std::atomic<bool>*>(abandon)->load() ? 1 : 0;
}

}  // namespace

CurlHttpTransport::CurlHttpTransport() : CurlHttpTransport(Timeouts{}) {}

CurlHttpTransport::CurlHttpTransport(Timeouts timeouts) : timeouts_(timeouts) {
    static std::once_flag initialised;
    // Global set-up belongs to the process, so several transports must share one call.
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    curl_ = curl_easy_init();
}

CurlHttpTransport::~CurlHttpTransport() {
    if (curl_) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

void CurlHttpTransport::get(const std::string& url, const std::atomic<bool>& abandon) {
    auto* curl = static_cast<CURL*>(curl_);
    if (!curl) {
        logDebug("http: no transfer handle, dropped: " + url);
        return;
    }
    // Clears the previous request's options but keeps open connections for reuse, so every option
    // has to be set again below.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts_.connect.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts_.total.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
    // Progress reporting is off by default, and the abandon callback would then never be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abandonWhenAsked);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abandon);
    const CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_ABORTED_BY_CALLBACK) {
        logDebug("http: abandoned at shutdown: " + url);
        return;
    }
    if (result != CURLE_OK) {
        logDebug(std::string("http: failed (") + curl_easy_strerror(result) + "): " + url);
        return;
    }
    // Error statuses such as 404 also get here, since libcurl counts them as completed transfers.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    logDebug("http: " + std::to_string(status) + ": " + url);
}

}  // namespace engine
