#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/plugin/ProtocolAds.h"

// An advertisement plugin that lists its calls: the operation name and its dictionary (the
// position of showAds is kept in `positions`).
class RecordingAdsPlugin : public engine::ProtocolAds {
public:
    using Call = std::pair<std::string, engine::PluginParameters>;

    void configDeveloperInfo(const engine::PluginParameters& info) override {
        calls.emplace_back("configDeveloperInfo", info);
    }
    void showAds(const engine::PluginParameters& info, int position) override {
        calls.emplace_back("showAds", info);
        positions.push_back(position);
    }
    void hideAds(const engine::PluginParameters& info) override {
        calls.emplace_back("hideAds", info);
    }

    std::vector<Call> calls;
    std::vector<int> positions;
};
