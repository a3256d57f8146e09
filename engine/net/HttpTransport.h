#pragma once

#include <atomic>
#include <string>

namespace engine {

// How the HTTP client's worker carries out one GET: it sends the request, drops the answer and
// logs the outcome (debug level), and gives up early once `abandon` turns true. The program that
// plays the game installs one; without it requests are logged and not sent.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual void get(const std::string& url, const std::atomic<bool>& abandon) = 0;
};

}  // namespace engine
