/*
 * Stands in for the advertisement and share plugins and turns each request to them into a line of
 * text that tests can compare. The constructor registers factories with the plugin manager; a
 * plugin made by one keeps a reference to the recorder and passes its requests to record(), which
 * appends to one shared list. Order is therefore kept across plugins. The recorder must outlive
 * the plugins made from it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/plugin/PluginManager.h"
#include "engine/plugin/ProtocolAds.h"
#include "engine/plugin/ProtocolShare.h"
#include "game/platform/OSHandler.h"

// Registers plugins under the six names the bridge loads that record every request, one line
// each: "PLUGIN OPERATION {key=value, ...}" ("showAds" adds its position: "showAds@0"). The
// share plugin's version answer is the given country code. While it exists the recorder owns
// those names; afterwards they load nothing.
class PluginRecorder {
public:
    // The factories run later, when a plugin is loaded, and capture this, so the recorder has to
    // stay at the same address. The country code is captured by value because the parameter is
    // gone by then.
    explicit PluginRecorder(std::string countryCode = "JP") {
        for (const char* name : adsNames())
            manager().registerPlugin(name,
                                     [this, name] { return std::make_unique<Ads>(*this, name); });
        manager().registerPlugin(Qv::OSHandler::pluginShare, [this, countryCode] {
            return std::make_unique<Share>(*this, countryCode);
        });
    }
    ~PluginRecorder() {
        // A null factory replaces each one that captured this; left in place, they would point to
        // a destroyed recorder.
        for (const char* name : adsNames()) manager().registerPlugin(name, nullptr);
        manager().registerPlugin(Qv::OSHandler::pluginShare, nullptr);
    }
    // A copy would not be the object the factories refer to, yet its destructor would unregister
    // the names.
    PluginRecorder(const PluginRecorder&) = delete;
    PluginRecorder& operator=(const PluginRecorder&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

private:
    static engine::PluginManager& manager() { return engine::PluginManager::getInstance(); }
    // Constructor and destructor both walk this list, so a name added here is also released. The
    // share name is handled apart because its factory makes another type.
    static std::vector<const char*> adsNames() {
        return {Qv::OSHandler::pluginAid, Qv::OSHandler::pluginAdcolony, Qv::OSHandler::pluginAmoad,
                Qv::OSHandler::pluginAdstir, Qv::OSHandler::pluginIcon};
    }
    void record(const std::string& plugin, const std::string& operation,
                const engine::PluginParameters& info) {
        // Parameters are written in the container's own iteration order. For instance text=hi and
        // type=line sent to share give "ShareIntent share {text=hi, type=line}", and no parameters
        // give "{}".
        std::string line = plugin + " " + operation + " {";
        for (auto it = info.begin(); it != info.end(); ++it)
            line += (it == info.begin() ? "" : ", ") + it->first + "=" + it->second;
        lines_.push_back(line + "}");
    }

    class Ads : public engine::ProtocolAds {
    public:
        Ads(PluginRecorder& owner, std::string name) : owner_(owner), name_(std::move(name)) {}
        void configDeveloperInfo(const engine::PluginParameters& info) override {
            owner_.record(name_, "configDeveloperInfo", info);
        }
        void showAds(const engine::PluginParameters& info, int position) override {
            owner_.record(name_, "showAds@" + std::to_string(position), info);
        }
        void hideAds(const engine::PluginParameters& info) override {
            owner_.record(name_, "hideAds", info);
        }

    private:
        // Not owned. As a nested class, Ads may call the recorder's private record() through it.
        PluginRecorder& owner_;
        std::string name_;
    };

    class Share : public engine::ProtocolShare {
    public:
        Share(PluginRecorder& owner, std::string countryCode)
            : owner_(owner), countryCode_(std::move(countryCode)) {}
        // Answers without recording, so reading the country code leaves no line.
        std::string getPluginVersion() const override { return countryCode_; }
        void configDeveloperInfo(const engine::PluginParameters& info) override {
            owner_.record(Qv::OSHandler::pluginShare, "configDeveloperInfo", info);
        }
        void share(const engine::PluginParameters& info) override {
            owner_.record(Qv::OSHandler::pluginShare, "share", info);
        }

    private:
        PluginRecorder& owner_;
        std::string countryCode_;
    };

    std::vector<std::string> lines_;
};
