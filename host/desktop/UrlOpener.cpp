/*
 * Checks a web link, logs the request and starts xdg-open on it as a separate process. The call
 * does not wait for the opener, so success means that it was started and not that a page appeared.
 */
#include "host/desktop/UrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"

// POSIX leaves it to the program to declare this variable; it passes our environment on to the
// opener.
extern char** environ;

namespace host {

bool UrlOpener::isAcceptable(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
    // As unsigned char, UTF-8 bytes above 0x7F stay large; as negative signed values they would
    // fall under the 0x20 test and be refused.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool UrlOpener::open(const std::string& url) const {
    if (!isAcceptable(url)) {
        engine::logWarning("refused-url", "refused to open a link that is not plain http or https: " + url);
        return false;
    }
    engine::Log::event("url", "open " + url, {{"url", engine::Value(url)}});
    // Comes after the event, so a disabled opener still records the request.
    if (!enabled_) return true;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    // The link is one argument of its own, so characters such as '&' reach the opener unchanged.
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        engine::logWarning("open-failed", "cannot start xdg-open for " + url);
        return false;
    }
    // The opener hands the link over and exits; reap finished openers without waiting.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    return true;
}

}  // namespace host
