#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/plugin/ProtocolShare.h"

// A share plugin that lists its calls and answers the version query with a fixed text.
class RecordingSharePlugin : public engine::ProtocolShare {
public:
    using Call = std::pair<std::string, engine::PluginParameters>;

    explicit RecordingSharePlugin(std::string version) : version_(std::move(version)) {}

    void configDeveloperInfo(const engine::PluginParameters& info) override {
        calls.emplace_back("configDeveloperInfo", info);
    }
    void share(const engine::PluginParameters& info) override { calls.emplace_back("share", info); }
    std::string getPluginVersion() const override { return version_; }

    std::vector<Call> calls;

private:
    std::string version_;
};
