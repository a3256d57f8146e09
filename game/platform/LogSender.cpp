#include "game/platform/LogSender.h"

#include <cstdio>
#include <vector>

#include "engine/core/Log.h"
#include "game/platform/Http.h"
#include "game/platform/OSHandler.h"

namespace Qv {

namespace {

constexpr const char* scheme = "http";
constexpr const char* applicationCode = "kelvaro2";
// The platform word of the device and ua_option fields; this build reports the phone side.
constexpr const char* platform = "Android";

// The URL of one log: `format` holds the kind-specific path and first query field, which takes
// `firstValue`; the device facts fill the rest.
std::string logUrl(const char* format, const std::string& firstValue) {
    const std::string host = OSHandler::getSettings().logServer;
    const std::string uuid = OSHandler::getUUID();
    const std::string country = OSHandler::getCountryCodeString();
    const double osVersion = OSHandler::getOSVersion();
    const double appVersion = OSHandler::getAppVersion();
    auto print = [&](char* buffer, size_t size) {
        return std::snprintf(buffer, size, format, scheme, host.c_str(), applicationCode,
                             firstValue.c_str(), uuid.c_str(), platform, country.c_str(), platform,
                             osVersion, appVersion);
    };
    const int length = print(nullptr, 0);
    if (length < 0) return "";
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    print(buffer.data(), buffer.size());
    return std::string(buffer.data(), static_cast<size_t>(length));
}

void send(const std::string& url) {
    if (OSHandler::getSettings().logServer.empty()) {
        engine::Log::event("http", url, {{"url", url}, {"sent", false}});
        return;
    }
    Http::get(url.c_str());
}

}  // namespace

void LogSender::sendInstallLog(const std::string& source) {
    send(
        logUrl("%s://%s/%s/install?source=%s&id=%s&device=SP_%s_Native&country_code=%s"
               "&ua_option=%s_%.1f&version=%f",
               source));
}

void LogSender::sendAccessLog(const std::string& install) {
    send(
        logUrl("%s://%s/%s/access?install=%s&id=%s&device=SP_%s_Native&country_code=%s"
               "&ua_option=%s_%.1f&version=%f",
               install));
}

}  // namespace Qv
