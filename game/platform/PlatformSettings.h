#pragma once

#include <string>

namespace Qv {

// The settings of the platform bridge: the public identifiers of the advertisement networks
// and the address of the log server. The host may replace them before the first scene.
struct PlatformSettings {
    // "AidID": the interstitial network's application identifier.
    std::string aidId = "kelvaro2-interstitial";
    // "AdstirID": the banner network's media identifier.
    std::string adstirId = "kelvaro2-banner";
    // "AstID": the icon network's identifier.
    std::string astId = "kelvaro2-icons";
    // HOST[:PORT] of the log server; empty: the install and access logs are not sent.
    std::string logServer;
    // Whether the host is an Apple phone or tablet (some advertisements differ there).
    bool applePhoneOrTablet = false;
};

}  // namespace Qv
