/*
 * Runs HttpClient with a real curl transport against loopback servers and compares two records:
 * the targets the server received and the entries the client logged. Requests are queued with get
 * and sent one after another by a worker, so the tests wait on the server or call shutdown before
 * they check results. A server that answers serves the ordinary cases, and one that stays silent
 * makes a request hang for the timeout and shutdown cases. LogCapture is declared before the
 * client in each test, so it outlives the client and the worker's last entries still have
 * somewhere to go.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/LogCapture.h"
#include "LoopbackHttpServer.h"
#include "engine/backend/curl/CurlHttpTransport.h"
#include "engine/net/HttpClient.h"

using testsupport::LogCapture;

using engine::CurlHttpTransport;
using engine::HttpClient;
using namespace std::chrono_literals;

namespace {

// Makes a new transport for each client, because the client takes ownership of it.
std::unique_ptr<engine::HttpTransport> curl(CurlHttpTransport::Timeouts timeouts = CurlHttpTransport::Timeouts{}) {
    return std::make_unique<CurlHttpTransport>(timeouts);
}

// Picks the URLs from entries of kind "http", in log order. Such an entry must have a "url" field,
// since at() throws without one.
std::vector<std::string> httpEventUrls(const LogCapture& log) {
    std::vector<std::string> urls;
    for (const auto& entry : log.entries())
        if (entry.kind == "http") urls.push_back(entry.fields.at("url").asString());
    return urls;
}

}  // namespace

TEST(HttpClient, SendsRequestsInOrderWithTheirPathsAndQueries) {
    LoopbackHttpServer server(LoopbackHttpServer::Reply::Answer);
    // Escapes, plus signs and an empty parameter must arrive byte for byte. The repeated target
    // shows that equal requests are not merged.
    const std::vector<std::string> targets = {
        "/kelvaro2/install?source=new&id=0f1e&device=SP_Android_Native&version=1.000000",
        "/kelvaro2/access?install=2024%2F01%2F02+10:20:30&id=&country_code=JP",
        "/kelvaro2/access?install=2024%2F01%2F02+10:20:30&id=&country_code=JP",
        "/plain",
    };
    LogCapture log;
    std::vector<std::string> urls;
    {
        // The inner scope destroys the client, and with it ends the worker, before the log is
        // compared.
        HttpClient client(curl());
        for (const auto& target : targets) {
            urls.push_back(server.url(target));
            client.get(urls.back());
        }
        // This returns once the server has read the last request, which can be before the client
        // has read the answer.
        EXPECT_EQ(server.waitForRequests(targets.size()), targets);
        // The worker logs the answer after reading it; give it that time before shutting down.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        // If the deadline passes, the loop just ends and the count after the scope reports the
        // failure.
        while (log.count("http: 200: " + urls.back()) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(httpEventUrls(log), urls);
    EXPECT_EQ(log.count("http: 200: " + urls.back()), 1u);
}

TEST(HttpClient, AbandonsAStuckRequestAfterItsTimeoutAndSendsTheNext) {
    LoopbackHttpServer silent(LoopbackHttpServer::Reply::Silence);
    LoopbackHttpServer answering(LoopbackHttpServer::Reply::Answer);
    LogCapture log;
    HttpClient client(curl(CurlHttpTransport::Timeouts{2000ms, 300ms}));
    // The silent server accepts the connection but never replies, so only the time limit can end
    // this request and let the next one go.
    client.get(silent.url("/stuck"));
    client.get(answering.url("/next"));
    EXPECT_EQ(answering.waitForRequests(1), std::vector<std::string>{"/next"});
    EXPECT_EQ(silent.requests(), std::vector<std::string>{"/stuck"});
    // "Timeout was reached" is libcurl's own text for a timed-out transfer. No wait is needed
    // here, as the failure comes before "/next" is sent.
    EXPECT_EQ(log.count("http: failed (Timeout was reached): " + silent.url("/stuck")), 1u);
}

TEST(HttpClient, ShutdownSendsWhatIsQueuedBeforeStopping) {
    LoopbackHttpServer server(LoopbackHttpServer::Reply::Answer);
    LogCapture log;
    HttpClient client(curl());
    for (const char* target : {"/install", "/access"}) client.get(server.url(target));
    client.shutdown();  // right after queueing, as a short session quits
    // Uses requests() without waiting: once shutdown has returned, both requests must already have
    // arrived.
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/install", "/access"}));
    EXPECT_EQ(log.count("http: 200: " + server.url("/access")), 1u);
    EXPECT_EQ(log.count("dropped at shutdown"), 0u);
}

TEST(HttpClient, ShutdownWaitsBoundedThenDropsQueuedRequestsAndAbandonsTheOneUnderWay) {
    LoopbackHttpServer silent(LoopbackHttpServer::Reply::Silence);
    LogCapture log;
    // Limits of 60 s are far longer than the test, so it is shutdown that ends the hanging
    // request.
    HttpClient client(curl(CurlHttpTransport::Timeouts{60000ms, 60000ms}));
    for (const char* target : {"/first", "/second", "/third"}) client.get(silent.url(target));
    // Makes sure "/first" is under way before shutdown. Otherwise it could still be queued and be
    // logged as dropped, not abandoned.
    ASSERT_EQ(silent.waitForRequests(1), std::vector<std::string>{"/first"});
    const auto start = std::chrono::steady_clock::now();
    client.shutdown(300ms);
    const auto waited = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the whole 300 ms is granted to the hanging request; the upper one
    // shows that the argument counts, not flushGrace.
    EXPECT_GE(waited, 300ms);
    EXPECT_LT(waited, HttpClient::flushGrace);
    EXPECT_EQ(silent.requests(), std::vector<std::string>{"/first"});
    EXPECT_EQ(log.count("http: abandoned at shutdown: " + silent.url("/first")), 1u);
    EXPECT_EQ(log.count("http: dropped at shutdown: " + silent.url("/second")), 1u);
    EXPECT_EQ(log.count("http: dropped at shutdown: " + silent.url("/third")), 1u);

    client.get(silent.url("/late"));
    EXPECT_EQ(log.count("http: refused after shutdown: " + silent.url("/late")), 1u);
    client.shutdown();  // a second shutdown, and the destructor's, do nothing
}

TEST(HttpClient, SendsOnlyHttpAndHttpsUrls) {
    struct Case {
        const char* url;
        bool sendable;
    };
    // The scheme matches in any letter case, but two slashes and a host are required, and a
    // leading space is not trimmed.
    const Case cases[] = {
        {"http://127.0.0.1/x", true},  {"HTTPS://example.org/?a=1", true},
        {"ftp://127.0.0.1/x", false},  {"file:///etc/passwd", false},
        {"http:///no-host", false},    {"http:/x", false},
        {"http://", false},            {"javascript:alert(1)", false},
        {" http://example.org", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(HttpClient::isSendable(c.url), c.sendable);
    }

    LoopbackHttpServer server(LoopbackHttpServer::Reply::Answer);
    LogCapture log;
    HttpClient client(curl());
    std::string refused = "ftp" + server.url("/by-ftp").substr(4);
    client.get(refused);
    client.get("file:///etc/passwd");
    // Queued last, so its arrival shows that the refusals before it did not block the queue.
    client.get(server.url("/after"));
    EXPECT_EQ(server.waitForRequests(1), std::vector<std::string>{"/after"});
    const std::string refusal = "http: refused (only http and https URLs are sent): ";
    EXPECT_EQ(log.count(refusal + refused), 1u);
    EXPECT_EQ(log.count(refusal + "file:///etc/passwd"), 1u);
    EXPECT_EQ(httpEventUrls(log), std::vector<std::string>{server.url("/after")});
}

TEST(HttpClient, WithoutATransportLogsRequestsAndSendsThemOnlyOnceOneIsSet) {
    LoopbackHttpServer server(LoopbackHttpServer::Reply::Answer);
    LogCapture log;
    HttpClient client;
    // Without a transport the request is logged and not kept: after setTransport the server sees
    // "/sent" alone, though both URLs have an "http" entry.
    client.get(server.url("/unsent"));
    EXPECT_EQ(log.count("http: not sent (no transport): " + server.url("/unsent")), 1u);
    client.setTransport(curl());
    client.get(server.url("/sent"));
    EXPECT_EQ(server.waitForRequests(1), std::vector<std::string>{"/sent"});
    EXPECT_EQ(httpEventUrls(log), (std::vector<std::string>{server.url("/unsent"), server.url("/sent")}));
}
