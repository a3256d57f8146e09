#pragma once

#include <map>
#include <string>

namespace engine {

// The string-to-string dictionary every plugin operation takes.
using PluginParameters = std::map<std::string, std::string>;

// The base of every plugin the host provides; a plugin is viewed as one of the protocols
// (ProtocolAds, ProtocolShare) by dynamic_cast.
class PluginProtocol {
public:
    virtual ~PluginProtocol() = default;

    // The plugin's version answer; what it means is up to the plugin ("" by default).
    virtual std::string getPluginVersion() const { return ""; }
};

}  // namespace engine
