#pragma once

#include "engine/plugin/PluginProtocol.h"

namespace engine {

// A plugin that shows advertisements of one network.
class ProtocolAds : public PluginProtocol {
public:
    // Passes the network's settings (identifiers) to the plugin.
    virtual void configDeveloperInfo(const PluginParameters& info) = 0;
    // Shows an advertisement described by the parameters at a screen position chosen by number.
    virtual void showAds(const PluginParameters& info, int position) = 0;
    // Hides the advertisement described by the parameters.
    virtual void hideAds(const PluginParameters& info) = 0;
};

}  // namespace engine
