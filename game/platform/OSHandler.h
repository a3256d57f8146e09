#pragma once

#include <functional>
#include <string>

#include "game/app/OSHandlerDelegate.h"
#include "game/platform/PlatformSettings.h"

namespace Qv {

// The game's gateway to the host: advertisements and sharing through the engine's plugins
// (loaded by name, configured with string dictionaries), device facts through the host's static
// methods of QvOSHandlerJava, and the host's call-backs forwarded to the current scene. Several
// operations stand for features of other platforms and only log that they were called.
class OSHandler {
public:
    // The host class whose static methods answer the device facts.
    static constexpr const char* javaClassName = "QvOSHandlerJava";
    static constexpr const char* pluginAid = "AdsAid";
    static constexpr const char* pluginAdcolony = "AdsAdcolony";
    static constexpr const char* pluginAmoad = "AdsAmoad";
    static constexpr const char* pluginAdstir = "AdsAdstir";
    static constexpr const char* pluginIcon = "AdsIcon";
    static constexpr const char* pluginShare = "ShareIntent";

    // The process-wide bridge, created on first use and never destroyed.
    static OSHandler* getInstance();

    // The scene that receives the host's call-backs (the last one created); not owned.
    OSHandlerDelegate* delegate = nullptr;

    // Replaces the network identifiers and the log server.
    static void setSettings(const PlatformSettings& settings);
    static const PlatformSettings& getSettings();

    // --- host call-backs ---
    // Calls `call` on the current delegate; a call-back before any scene exists is ignored.
    static void forwardToDelegate(const std::function<void(OSHandlerDelegate&)>& call);
    // The host's report on the video shown by showVideo(): onAdVideoFinished when it was
    // watched to the end, otherwise onAdVideoUnavailable.
    static void reportAdVideoResult(bool watchedToEnd);

    // --- application moments ---
    // Configures the interstitial network.
    static void onLaunch();
    // Hides the interstitial.
    static void onBackground();
    // Configures the interstitial network again.
    static void onForeground();
    // Asks the host for its exit dialog with an advertisement.
    static void onBackButtonPressed();

    // --- advertisements ---
    // Shows an interstitial.
    static void showIntersticial();
    // Shows an interstitial; the number is ignored.
    static void showIntersticial(unsigned int kind);
    // Shows a video advertisement; the host reports its end through reportAdVideoResult.
    static void showVideo();
    // Shows the offer wall.
    static void showWall();
    // Shows the offer wall; the number is ignored.
    static void showWall(unsigned int kind);
    // Configures the banner network and shows its banner at the bottom.
    static void showBannerOnBottom();
    // The same as showBannerOnBottom(); the number is ignored.
    static void showBannerOnBottom(unsigned int kind);
    // Configures the icon network and shows its icon row at the top.
    static void showIconsOnTop();
    // Shows one spot icon at a screen point under a tag.
    static void showSpotIcon(float x, float y, int tag, bool load);
    // Hides the spot icon with the tag.
    static void hideSpotIcon(int tag);

    // --- sharing and web pages ---
    // Opens a web page.
    static void openUrl(char const* url);
    // Shares text and a link to Twitter.
    static void navigateToTwitter(char const* text, char const* url);
    // Shares text and a link to Facebook.
    static void navigateToFacebook(char const* text, char const* url);
    // Shares text to LINE.
    static void navigateToLine(char const* text);

    // --- device facts ---
    // The device's unique identifier, "" when the host cannot tell.
    static std::string getUUID();
    // The system version, 0 when the host cannot tell.
    static float getOSVersion();
    // The device's two-letter country code, the share plugin's version answer ("" without it).
    static std::string getCountryCodeString();
    // The application's version, 1.0.
    static float getAppVersion();

    // --- placeholders: features of other platforms, only logged ---
    static void gameCenterAchievementSubmit(char const* name, double percent);
    static void sendFlurryEvent(char const* name);
    static void registerLocalNotification(int seconds, char const* message);
    static void clearLocalNotification();
    static void showReviewPopup();
    static void postImageToFacebook(int* image, char const* text, char const* url);
    static void postImageToTwitter(int* image, char const* text, char const* url);
    static void gameCenterLogin();
    static void gameCenterLeadersBoard();
    static void gameCenterAchievement();
    static void gameCenterLeadersBoardSubmit(long score);

private:
    OSHandler() = default;

    static OSHandler* instance;
    PlatformSettings settings;
};

}  // namespace Qv
