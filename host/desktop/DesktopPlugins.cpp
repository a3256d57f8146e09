/*
 * Puts desktop plugins and fixed device facts behind the same lookups the game uses on a phone, so
 * that its requests are logged and answered locally. registerAll hands the plugin manager one
 * factory per plugin name and the host method table two handlers, then passes the log server on to
 * the bridge. From then on control comes from the game: a request reaches a plugin object, which
 * logs it first and only then acts, by calling the exit dialog, scheduling a video result or
 * opening a page. The factories and handlers keep their own copies of what they were given, so
 * they do not depend on the arguments of registerAll.
 */
#include "host/desktop/DesktopPlugins.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "engine/plugin/HostMethods.h"
#include "engine/plugin/PluginManager.h"
#include "engine/plugin/ProtocolAds.h"
#include "engine/plugin/ProtocolShare.h"
#include "game/platform/OSHandler.h"
#include "host/desktop/DeviceIdentity.h"
#include "host/desktop/HostOptions.h"
#include "host/desktop/UrlOpener.h"

namespace host {

namespace {

// Records one plugin request in the run log.
void logRequest(const std::string& plugin, const std::string& operation,
                const engine::PluginParameters& info, engine::ValueMap extra = {}) {
    // The request's parameters go into a nested map, so a parameter that happens to be called
    // "plugin" or "operation" cannot replace the fields of that name in the event. Those two are
    // also set after `extra` has been moved in, and so win over equal keys there.
    engine::ValueMap dictionary;
    for (const auto& [key, value] : info) dictionary[key] = engine::Value(value);
    engine::ValueMap fields = std::move(extra);
    fields["plugin"] = engine::Value(plugin);
    fields["operation"] = engine::Value(operation);
    fields["dictionary"] = engine::Value(std::move(dictionary));
    engine::Log::event("bridge", plugin + " " + operation, std::move(fields));
}

// An advertisement network that shows nothing and logs every request; the back key's exit
// request ("exit" → "1") goes to the host's exit dialog.
class DesktopAdsPlugin : public engine::ProtocolAds {
public:
    DesktopAdsPlugin(std::string name, std::function<void()> showExitDialog)
        : name_(std::move(name)), showExitDialog_(std::move(showExitDialog)) {}

    void configDeveloperInfo(const engine::PluginParameters& info) override {
        logRequest(name_, "configDeveloperInfo", info);
    }
    void showAds(const engine::PluginParameters& info, int position) override {
        logRequest(name_, "showAds", info, {{"position", engine::Value(position)}});
        // An "exit" parameter with another value than "1", or none at all, leaves the request
        // merely logged. The dialog function may be empty, and calling an empty std::function
        // would throw, hence the first test.
        const auto exit = info.find("exit");
        if (showExitDialog_ && exit != info.end() && exit->second == "1") showExitDialog_();
    }
    void hideAds(const engine::PluginParameters& info) override {
        logRequest(name_, "hideAds", info);
    }

private:
    std::string name_;
    std::function<void()> showExitDialog_;
};

// The video network: there is never a video to show, which is reported through the bridge's
// video-result entry at the next frame, as a phone reports it after the request has returned.
class DesktopVideoPlugin : public DesktopAdsPlugin {
public:
    // Passing no exit dialog makes the inherited showAds log only, so a video request that carries
    // "exit" cannot open the dialog.
    explicit DesktopVideoPlugin(std::string name)
        : DesktopAdsPlugin(std::move(name), nullptr), timerTarget_(engine::Node::create()) {}
    ~DesktopVideoPlugin() override {
        // A result may still be pending when the plugin is destroyed. Removing it here, while
        // timerTarget_ is alive, keeps the scheduler from holding a timer for a node that is about
        // to be released.
        engine::Director::getInstance().getScheduler().unscheduleAllForTarget(timerTarget_.get());
    }

    void showAds(const engine::PluginParameters& info, int position) override {
        DesktopAdsPlugin::showAds(info, position);
        engine::Director::getInstance().getScheduler().schedule(
            [](float) { Qv::OSHandler::reportAdVideoResult(false); }, timerTarget_.get(), 0, 0, 0,
            "videoUnavailable");
    }

private:
    // Never added to a scene: the node serves only as the identity under which the scheduler files
    // this plugin's timer, which lets the destructor cancel exactly that one.
    engine::RefPtr<engine::Node> timerTarget_;
};

// Sharing: logs every request, opens web pages, answers the version query with the country.
class DesktopSharePlugin : public engine::ProtocolShare {
public:
    DesktopSharePlugin(std::string countryCode, bool openLinks)
        : countryCode_(std::move(countryCode)), opener_(openLinks) {}

    std::string getPluginVersion() const override { return countryCode_; }
    void configDeveloperInfo(const engine::PluginParameters& info) override {
        logRequest(Qv::OSHandler::pluginShare, "configDeveloperInfo", info);
    }
    void share(const engine::PluginParameters& info) override {
        logRequest(Qv::OSHandler::pluginShare, "share", info);
        const auto type = info.find("type");
        const auto url = info.find("url");
        // Both entries are needed: a share of another type, or a "url" share without an address,
        // ends with the log entry.
        if (type != info.end() && type->second == "url" && url != info.end())
            opener_.open(url->second);
    }

private:
    std::string countryCode_;
    // Receives the open-or-not choice once, at construction; share() passes addresses on without
    // asking whether the run is headless.
    UrlOpener opener_;
};

}  // namespace

void DesktopPlugins::registerAll(const HostOptions& options, const DeviceIdentity& identity,
                                 std::function<void()> showExitDialog,
                                 const std::string& countryCode) {
    engine::PluginManager& plugins = engine::PluginManager::getInstance();
    for (const char* name : {Qv::OSHandler::pluginAid, Qv::OSHandler::pluginAmoad,
                             Qv::OSHandler::pluginAdstir, Qv::OSHandler::pluginIcon}) {
        // The lambda captures the pointer, not the characters, so the plugin names must be
        // constants that live as long as the factory. The dialog function is copied into each of
        // the four factories.
        plugins.registerPlugin(name, [name, showExitDialog] {
            return std::make_unique<DesktopAdsPlugin>(name, showExitDialog);
        });
    }
    plugins.registerPlugin(Qv::OSHandler::pluginAdcolony, [] {
        return std::make_unique<DesktopVideoPlugin>(Qv::OSHandler::pluginAdcolony);
    });
    // Reduced to a plain bool so that the factory below holds no reference to `options`, which may
    // be gone by the time it runs.
    const bool openLinks = !options.headless;
    plugins.registerPlugin(Qv::OSHandler::pluginShare, [countryCode, openLinks] {
        return std::make_unique<DesktopSharePlugin>(countryCode, openLinks);
    });

    engine::HostMethods& methods = engine::HostMethods::getInstance();
    // Both facts are read once and copied into the handlers, so later queries get the same answer
    // and need no living DeviceIdentity.
    const std::string uuid = identity.uuid();
    const std::string osVersion = DeviceIdentity::osVersion();
    methods.define(Qv::OSHandler::javaClassName, "getUUID", [uuid] { return engine::Value(uuid); });
    methods.define(Qv::OSHandler::javaClassName, "getOSVersion",
                   [osVersion] { return engine::Value(osVersion); });

    // The settings are read, changed in one field and written back whole, which preserves whatever
    // else was set before.
    Qv::PlatformSettings settings = Qv::OSHandler::getSettings();
    settings.logServer = options.logServer;
    Qv::OSHandler::setSettings(settings);
}

}  // namespace host
