#pragma once

#include <chrono>

#include "engine/net/HttpTransport.h"

namespace engine {

// GET requests through libcurl: http and https only, no redirects, no signals.
class CurlHttpTransport : public HttpTransport {
public:
    // How long one request may take; a request that runs out is abandoned.
    struct Timeouts {
        std::chrono::milliseconds connect{5000};
        std::chrono::milliseconds total{10000};
    };

    CurlHttpTransport();
    explicit CurlHttpTransport(Timeouts timeouts);
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    void get(const std::string& url, const std::atomic<bool>& abandon) override;

private:
    const Timeouts timeouts_;
    void* curl_;  // the transfer handle, reused from one request to the next
};

}  // namespace engine
