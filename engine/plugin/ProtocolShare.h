#pragma once

#include "engine/plugin/PluginProtocol.h"

namespace engine {

// A plugin that hands text and links to the system's sharing and browsing.
class ProtocolShare : public PluginProtocol {
public:
    // Passes the plugin's settings.
    virtual void configDeveloperInfo(const PluginParameters& info) = 0;
    // Shares or opens what the parameters describe.
    virtual void share(const PluginParameters& info) = 0;
};

}  // namespace engine
