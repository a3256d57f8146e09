/*
 * Runs a small blocking HTTP server on one thread, which accepts a connection, reads its request
 * head, records the target and then answers or holds the socket. The constructor binds and listens
 * before it starts the thread, so a client can connect as soon as the object exists. Test threads
 * share only the target list with it while it runs, under the mutex, and are woken through the
 * condition variable.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

constexpr int maximumConnections = 32;
// Both waiting loops wake at this interval to look at stopping_, so it bounds how long the
// destructor waits for an idle server.
constexpr int pollMilliseconds = 20;
constexpr auto requestDeadline = std::chrono::seconds(2);

// False on a timeout and on a poll error. A closed peer counts as readable, so the recv that
// follows can report the end.
bool readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    return ::poll(&entry, 1, pollMilliseconds) > 0;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Reply reply) : reply_(reply) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system for a free one; getsockname then writes the chosen port back
    // into this struct.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread(&LoopbackHttpServer::serve, this);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The order matters: the flag ends the loops, the join ends use of the sockets, and only then
    // are they closed.
    stopping_ = true;
    thread_.join();
    for (int connection : heldConnections_) ::close(connection);
    ::close(listener_);
}

std::string LoopbackHttpServer::url(const std::string& target) const {
    return "http://127.0.0.1:" + std::to_string(port_) + target;
}

std::vector<std::string> LoopbackHttpServer::waitForRequests(size_t count) const {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return targets_.size() >= count; });
    return targets_;
}

std::vector<std::string> LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return targets_;
}

std::string LoopbackHttpServer::readRequestTarget(int connection) const {
    std::string head;
    auto deadline = std::chrono::steady_clock::now() + requestDeadline;
    // The head may come in several pieces, so reading goes on until the blank line that ends it.
    while (head.find("\r\n\r\n") == std::string::npos && !stopping_ &&
           std::chrono::steady_clock::now() < deadline) {
        if (!readable(connection)) continue;
        char buffer[1024];
        ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) return "";
        head.append(buffer, static_cast<size_t>(got));
    }
    // "GET /path?query HTTP/1.1"
    size_t start = head.find(' ');
    // For "GET /a?b HTTP/1.1" the spaces are at 3 and 8, so the target is the 4 characters from 4:
    // "/a?b".
    size_t end = start == std::string::npos ? start : head.find(' ', start + 1);
    return end == std::string::npos ? "" : head.substr(start + 1, end - start - 1);
}

void LoopbackHttpServer::serve() {
    // Only accepted connections count towards the limit; poll timeouts don't.
    for (int served = 0; served < maximumConnections && !stopping_;) {
        if (!readable(listener_)) continue;
        int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        ++served;
        std::string target = readRequestTarget(connection);
        if (!target.empty()) {
            std::lock_guard lock(mutex_);
            targets_.push_back(target);
        }
        arrived_.notify_all();
        if (reply_ == Reply::Silence) {
            heldConnections_.push_back(connection);  // read again only after the join
            continue;
        }
        // The length leaves out the terminating zero, and MSG_NOSIGNAL keeps a client that has
        // gone from raising SIGPIPE.
        static const char answer[] =
            "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        ::send(connection, answer, sizeof answer - 1, MSG_NOSIGNAL);
        ::close(connection);
    }
}
