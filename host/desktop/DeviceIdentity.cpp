/*
 * Gives the device a lasting UUID and reports the version of the system it runs on. The
 * constructor takes the UUID from the data folder if the stored line has the right shape;
 * otherwise it makes a random one and tries to store it, going on with the one in memory if that
 * fails.
 */
#include "host/desktop/DeviceIdentity.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

#include "engine/core/Log.h"

namespace host {

namespace {

// Checks the shape only: 36 characters, dashes at four fixed places, hexadecimal digits of either
// case elsewhere. The version and variant digits are not examined.
bool looksLikeUuid(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // One comparison catches both a missing dash and a dash in the wrong place.
        if (dash != (s[i] == '-')) return false;
        if (!dash && !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

std::string newUuid() {
    std::random_device device;
    unsigned char bytes[16];
    for (auto& b : bytes) b = static_cast<unsigned char>(device());
    // Keeps the random low bits and forces the marker bits: 0xAB becomes 0x4B here, and 0xFF
    // becomes 0xBF in the next step.
    bytes[6] = (bytes[6] & 0x0F) | 0x40;  // version 4
    bytes[8] = (bytes[8] & 0x3F) | 0x80;  // variant 1
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

// Writes `text` to a temporary file beside `path`, syncs it and renames it over `path`, so the
// file holds either the old or the whole new text; the cause of a failure, or "".
std::string writeAtomically(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return std::strerror(errno);
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    written = written && ::fsync(fd) == 0;
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return "";
    const std::string cause = std::strerror(written ? errno : error);
    std::remove(temporary.c_str());
    return cause;
}

}  // namespace

DeviceIdentity::DeviceIdentity(const std::string& dataDir) {
    const std::string path = dataDir + "/device-uuid";
    std::ifstream in(path);
    // With a missing or empty file this leaves uuid_ empty, which fails the check below and leads
    // to a new UUID.
    std::getline(in, uuid_);
    if (looksLikeUuid(uuid_)) return;
    uuid_ = newUuid();
    const std::string problem = writeAtomically(path, uuid_ + "\n");
    if (!problem.empty())
        engine::logWarning("write-failed", "cannot keep the device UUID in " + path + ": " + problem +
                           "; it stays the same until the game ends");
}

std::string DeviceIdentity::osVersion() {
    utsname name{};
    if (uname(&name) != 0) return "";
    std::string release = name.release;
    // "6.1.0-18-amd64" gives "6.1.0"; without a dash, find returns npos and the whole release is
    // kept.
    return release.substr(0, release.find('-'));
}

}  // namespace host
