/*
 * Turns the game's static calls into string dictionaries for engine plugins, lookups in the
 * host-method table, or plain log events. Advertisement and sharing calls load their plugin by
 * name, and the call is dropped without a result when that plugin is missing. The shared instance
 * holds the settings and the scene pointer. In the other direction, host call-backs pass through
 * forwardToDelegate to that scene. Settings are read at the moment of each configure call, so they
 * must be set before it to take effect.
 */
#include "game/platform/OSHandler.h"

#include <cstdio>
#include <optional>

#include "engine/core/Log.h"
#include "engine/plugin/HostMethods.h"
#include "engine/plugin/PluginManager.h"
#include "engine/plugin/ProtocolAds.h"
#include "engine/plugin/ProtocolShare.h"

namespace Qv {

namespace {

// Every advertisement is shown at position 0; the plugin places it.
constexpr int adPosition = 0;

// The plugin of that name viewed as `Protocol`, or null when it cannot be loaded or is of
// another kind.
template <class Protocol>
Protocol* plugin(const char* name) {
    // The cast of a null pointer is null too, so the callers' single test covers a failed load and
    // a wrong kind.
    return dynamic_cast<Protocol*>(engine::PluginManager::getInstance().loadPlugin(name));
}

void configureAds(const char* name, const char* key, const std::string& value) {
    if (auto* ads = plugin<engine::ProtocolAds>(name)) ads->configDeveloperInfo({{key, value}});
}

void showAds(const char* name, const engine::PluginParameters& info = {}) {
    if (auto* ads = plugin<engine::ProtocolAds>(name)) ads->showAds(info, adPosition);
}

void hideAds(const char* name, const engine::PluginParameters& info = {}) {
    if (auto* ads = plugin<engine::ProtocolAds>(name)) ads->hideAds(info);
}

void share(const engine::PluginParameters& info) {
    // Callers get no sign that a share was dropped.
    if (auto* sharing = plugin<engine::ProtocolShare>(OSHandler::pluginShare)) sharing->share(info);
}

// A C string argument of the game, "" for null.
std::string text(char const* value) { return value ? value : ""; }

// Decimal text with at most six significant digits and no trailing zeros (120, 33.5).
std::string shortDecimal(float value) {
    // 32 bytes hold the longest %g result, which has a sign, six digits, a point and an exponent.
    // From 1000000 upwards the text switches to exponent form: 1234567 gives "1.23457e+06".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

// Records a call of an operation that has no counterpart on this platform.
void logPlaceholder(const std::string& operation, engine::ValueMap arguments = {}) {
    engine::Log::event("bridge", operation,
                       {{"operation", operation}, {"arguments", std::move(arguments)}});
}

// The answer of a static method of the host's class, or nothing.
std::optional<engine::Value> hostFact(const char* method) {
    return engine::HostMethods::getInstance().call(OSHandler::javaClassName, method);
}

}  // namespace

OSHandler* OSHandler::instance = nullptr;

OSHandler* OSHandler::getInstance() {
    if (!instance) instance = new OSHandler();
    return instance;
}

void OSHandler::setSettings(const PlatformSettings& settings) {
    // Replaces the whole struct: a field the caller left alone returns to its PlatformSettings
    // default.
    getInstance()->settings = settings;
}

// The reference is to the live settings, so a later setSettings changes what its holder reads.
const PlatformSettings& OSHandler::getSettings() { return getInstance()->settings; }

void OSHandler::forwardToDelegate(const std::function<void(OSHandlerDelegate&)>& call) {
    // Read once, so the null test and the call use the same scene.
    OSHandlerDelegate* current = getInstance()->delegate;
    if (!current) {
        engine::logDebug("bridge: a host call-back arrived before any scene; ignored");
        return;
    }
    // Runs before this function returns, which lets the native functions capture their local
    // strings by reference.
    call(*current);
}

// False covers every outcome other than a video watched to the end.
void OSHandler::reportAdVideoResult(bool watchedToEnd) {
    forwardToDelegate([watchedToEnd](OSHandlerDelegate& scene) {
        if (watchedToEnd)
            scene.onAdVideoFinished();
        else
            scene.onAdVideoUnavailable();
    });
}

void OSHandler::onLaunch() { configureAds(pluginAid, "AidID", getSettings().aidId); }

void OSHandler::onBackground() { hideAds(pluginAid); }

// Sends the identifier again, so settings replaced since launch reach the plugin here.
void OSHandler::onForeground() { configureAds(pluginAid, "AidID", getSettings().aidId); }

// Uses the same plugin as showIntersticial; only the "exit" entry tells the two requests apart.
void OSHandler::onBackButtonPressed() { showAds(pluginAid, {{"exit", "1"}}); }

void OSHandler::showIntersticial() { showAds(pluginAid); }

void OSHandler::showIntersticial(unsigned int) { showIntersticial(); }

void OSHandler::showVideo() { showAds(pluginAdcolony); }

void OSHandler::showWall() { showAds(pluginAmoad); }

void OSHandler::showWall(unsigned int) { showWall(); }

// The identifier is sent before every show, so the banner request follows the current settings.
void OSHandler::showBannerOnBottom() {
    configureAds(pluginAdstir, "AdstirID", getSettings().adstirId);
    showAds(pluginAdstir);
}

void OSHandler::showBannerOnBottom(unsigned int) { showBannerOnBottom(); }

void OSHandler::showIconsOnTop() {
    configureAds(pluginIcon, "AstID", getSettings().astId);
    showAds(pluginIcon);
}

// Sends no "AstID", unlike showIconsOnTop on the same plugin. All values travel as text: (120,
// 33.5, 3, true) becomes x "120", y "33.5", tag "3", load "1".
void OSHandler::showSpotIcon(float x, float y, int tag, bool load) {
    showAds(pluginIcon, {{"x", shortDecimal(x)},
                         {"y", shortDecimal(y)},
                         {"tag", std::to_string(tag)},
                         {"load", load ? "1" : "0"}});
}

// The tag must be the number given to showSpotIcon, as both write it as the same decimal text.
void OSHandler::hideSpotIcon(int tag) { hideAds(pluginIcon, {{"tag", std::to_string(tag)}}); }

void OSHandler::openUrl(char const* url) { share({{"type", "url"}, {"url", text(url)}}); }

// A null argument is sent as "", so both entries are present in the dictionary.
void OSHandler::navigateToTwitter(char const* message, char const* url) {
    share({{"type", "twitter"}, {"text", text(message)}, {"url", text(url)}});
}

void OSHandler::navigateToFacebook(char const* message, char const* url) {
    share({{"type", "facebook"}, {"text", text(message)}, {"url", text(url)}});
}

void OSHandler::navigateToLine(char const* message) {
    share({{"type", "line"}, {"text", text(message)}});
}

std::string OSHandler::getUUID() {
    const auto answer = hostFact("getUUID");
    return answer ? answer->asString() : "";
}

// Without an answer LogSender prints this as 0.0 in its ua_option field.
float OSHandler::getOSVersion() {
    const auto answer = hostFact("getOSVersion");
    return answer ? answer->asFloat() : 0.0f;
}

// Whatever the share plugin answers as its version goes into LogSender's country_code field.
std::string OSHandler::getCountryCodeString() {
    auto* sharing = plugin<engine::ProtocolShare>(pluginShare);
    return sharing ? sharing->getPluginVersion() : "";
}

// LogSender prints this with %f, so its version field reads 1.000000.
float OSHandler::getAppVersion() { return 1.0f; }

void OSHandler::gameCenterAchievementSubmit(char const* name, double percent) {
    logPlaceholder("gameCenterAchievementSubmit", {{"name", text(name)}, {"percent", percent}});
}

void OSHandler::sendFlurryEvent(char const* name) {
    logPlaceholder("sendFlurryEvent", {{"name", text(name)}});
}

void OSHandler::registerLocalNotification(int seconds, char const* message) {
    logPlaceholder("registerLocalNotification", {{"seconds", seconds}, {"message", text(message)}});
}

void OSHandler::clearLocalNotification() { logPlaceholder("clearLocalNotification"); }

void OSHandler::showReviewPopup() { logPlaceholder("showReviewPopup"); }

// The image pointer is neither read nor logged.
void OSHandler::postImageToFacebook(int*, char const* message, char const* url) {
    logPlaceholder("postImageToFacebook", {{"text", text(message)}, {"url", text(url)}});
}

void OSHandler::postImageToTwitter(int*, char const* message, char const* url) {
    logPlaceholder("postImageToTwitter", {{"text", text(message)}, {"url", text(url)}});
}

void OSHandler::gameCenterLogin() { logPlaceholder("gameCenterLogin"); }

void OSHandler::gameCenterLeadersBoard() { logPlaceholder("gameCenterLeadersBoard"); }

void OSHandler::gameCenterAchievement() { logPlaceholder("gameCenterAchievement"); }

void OSHandler::gameCenterLeadersBoardSubmit(long score) {
    // The width of long differs between platforms; the cast gives the logged value one fixed type.
    logPlaceholder("gameCenterLeadersBoardSubmit", {{"score", static_cast<int64_t>(score)}});
}

}  // namespace Qv
