#pragma once

#include <functional>
#include <string>

namespace host {

class DeviceIdentity;
struct HostOptions;

// The desktop's stand-ins for the phone's side of the bridge: the advertisement and share
// plugins under the names the bridge loads, each logging every request as a "bridge" event
// with the plugin, the operation and the dictionary; the device facts of the bridge's host
// class; and the bridge's settings taken from the command line.
class DesktopPlugins {
public:
    // The country code the share plugin answers unless told otherwise.
    static constexpr const char* defaultCountryCode = "US";

    // Registers the plugins and the device facts and hands the log server to the bridge. The
    // video plugin reports every video as unavailable at the next frame; the share plugin opens
    // "url" shares with the desktop's opener (not in headless runs) and answers the version
    // query with `countryCode`; `showExitDialog`, when given, is called for the back key's exit
    // request.
    static void registerAll(const HostOptions& options, const DeviceIdentity& identity,
                            std::function<void()> showExitDialog = nullptr,
                            const std::string& countryCode = defaultCountryCode);
};

}  // namespace host
