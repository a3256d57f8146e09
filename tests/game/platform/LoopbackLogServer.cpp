/*
 * Listens on a free loopback port and answers each HTTP request with an empty 200 reply while
 * recording its target. One thread serves connections in turn, so targets_ keeps the order in
 * which they were accepted. mutex_ guards that list, and arrived_ wakes a test blocked in
 * waitForTargets.
 */
#include "LoopbackLogServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

LoopbackLogServer::LoopbackLogServer() {
    // The port stays 0, so the system picks a free one and getsockname reads it back. Listening
    // starts before the thread does, so clients can connect as soon as the constructor returns.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener_, 8) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread(&LoopbackLogServer::serve, this);
}

LoopbackLogServer::~LoopbackLogServer() {
    // The flag is set before the shutdown so that the woken thread sees it. The socket is closed
    // only after the join, when the thread no longer uses it.
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);  // wakes the poll of the serving thread
    thread_.join();
    ::close(listener_);
}

std::string LoopbackLogServer::address() const { return "127.0.0.1:" + std::to_string(port_); }

// Gives up after 10 s and returns what has arrived, so callers must check the size before
// indexing.
std::vector<std::string> LoopbackLogServer::waitForTargets(size_t count) const {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return targets_.size() >= count; });
    return targets_;
}

std::vector<std::string> LoopbackLogServer::targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
}

void LoopbackLogServer::serve() {
    for (;;) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, -1) < 0 || stopping_) return;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        answer(connection);
        ::close(connection);
    }
}

void LoopbackLogServer::answer(int connection) {
    // One request head, read until its blank line within 2 s.
    std::string head;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (head.find("\r\n\r\n") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        pollfd readable{connection, POLLIN, 0};
        if (::poll(&readable, 1, 50) <= 0) continue;
        char buffer[1024];
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        // A client that closes early is dropped without a recorded target.
        if (got <= 0) return;
        head.append(buffer, static_cast<size_t>(got));
    }
    // "GET TARGET HTTP/1.1"
    const size_t start = head.find(' ');
    // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from
    // position 4.
    const size_t end = start == std::string::npos ? start : head.find(' ', start + 1);
    if (end == std::string::npos) return;
    {
        // The target is stored before the reply goes out, so a client that has its answer is
        // already in the list.
        std::lock_guard lock(mutex_);
        targets_.push_back(head.substr(start + 1, end - start - 1));
    }
    arrived_.notify_all();
    // The length leaves out the terminating null, and MSG_NOSIGNAL keeps a vanished client from
    // raising SIGPIPE.
    static const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    ::send(connection, reply, sizeof reply - 1, MSG_NOSIGNAL);
}
