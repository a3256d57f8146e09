/*
 * Carries lines of text over a Unix stream socket, which itself keeps no line boundaries. Received
 * bytes gather in a buffer, from which complete lines are cut; a partial line waits there for the
 * rest.
 */
#include "tools/explore/LineChannel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace explore {

LineChannel LineChannel::connectTo(const std::string& socketPath) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path needs room for its closing zero, so one that fills sun_path exactly is refused too.
    if (socketPath.size() >= sizeof address.sun_path) return {};
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return {};
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return {};
    }
    return LineChannel(fd);
}

// The descriptor is closed only here, not by a destructor. Setting it to -1 makes a second call
// harmless.
void LineChannel::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    buffer_.clear();
}

bool LineChannel::writeLine(const std::string& line) const {
    const std::string text = line + '\n';
    size_t done = 0;
    while (done < text.size()) {
        // May send only part of the text, hence the loop. MSG_NOSIGNAL turns a vanished reader
        // into an error instead of a SIGPIPE that would end the process.
        const ssize_t written = ::send(fd_, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // A non-blocking socket with a full buffer gets up to a second to make room; after
            // that the write fails, perhaps with part of the line sent.
            pollfd ready{fd_, POLLOUT, 0};
            if (::poll(&ready, 1, 1000) > 0) continue;
        }
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

bool LineChannel::receive() {
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        if (got <= 0) return false;
        buffer_.append(chunk, static_cast<size_t>(got));
        return true;
    }
}

bool LineChannel::takeLine(std::string& line) {
    const size_t end = buffer_.find('\n');
    if (end == std::string::npos) return false;
    line = buffer_.substr(0, end);
    // Goes past the newline as well: "ab\ncd" gives "ab" and leaves "cd".
    buffer_.erase(0, end + 1);
    return true;
}

bool LineChannel::readLine(std::string& line) {
    while (!takeLine(line))
        if (!receive()) return false;
    return true;
}

}  // namespace explore
