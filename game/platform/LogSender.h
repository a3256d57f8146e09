#pragma once

#include <string>

namespace Qv {

// The install log (first start on a device) and the access log (every opening of the title)
// sent to the log server with a plain GET. Without a log server setting the URL is only
// written to the run log.
class LogSender {
public:
    // Sends the install log with the given source ("new" for a first start).
    static void sendInstallLog(const std::string& source);
    // Sends the access log with the player's URL-encoded creation time as the install value.
    static void sendAccessLog(const std::string& install);
};

}  // namespace Qv
