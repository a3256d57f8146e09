/*
 * Checks what the static bridge operations of OSHandler send outward and what they hand back.
 * Plugin requests are observed through a PluginRecorder, device facts through methods defined for
 * the host class, call-backs through a recording delegate, and placeholder operations through
 * captured log entries. Plugins, host methods, settings and the delegate sit behind static calls
 * or singletons and outlive a single test, so a test puts its own in place before it calls the
 * bridge and removes them before it ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PluginRecorder.h"
#include "engine/core/Log.h"
#include "engine/plugin/HostMethods.h"
#include "game/platform/OSHandler.h"
#include "tests/support/LogCapture.h"

namespace {

using Qv::OSHandler;

// The ids set here are the ones the request table expects back, such as "AidID=aid-1". Settings
// are static, so TearDown puts default ones back for whatever test runs next in the process.
class OSHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Qv::PlatformSettings settings;
        settings.aidId = "aid-1";
        settings.adstirId = "stir-1";
        settings.astId = "ast-1";
        OSHandler::setSettings(settings);
    }
    void TearDown() override { OSHandler::setSettings({}); }
};

// One row of the table: a label for failure messages, the bridge call, and the full list of
// request lines it must cause, in order. An empty list means the call must reach no recorded
// plugin.
struct BridgeCase {
    const char* operation;
    std::function<void()> call;
    std::vector<std::string> requests;
};

TEST_F(OSHandlerTest, EachOperationSendsItsPluginRequests) {
    const std::vector<BridgeCase> cases = {
        {"onLaunch", [] { OSHandler::onLaunch(); }, {"AdsAid configDeveloperInfo {AidID=aid-1}"}},
        {"onForeground",
         [] { OSHandler::onForeground(); },
         {"AdsAid configDeveloperInfo {AidID=aid-1}"}},
        {"onBackground", [] { OSHandler::onBackground(); }, {"AdsAid hideAds {}"}},
        {"onBackButtonPressed",
         [] { OSHandler::onBackButtonPressed(); },
         {"AdsAid showAds@0 {exit=1}"}},
        {"showIntersticial x3",
         [] {
             // Three calls must give three requests, so no call is skipped or merged. The argument
             // 2 shows up in neither the position, which stays 0, nor the parameters, which stay
             // empty.
             for (int i = 0; i < 3; ++i) OSHandler::showIntersticial(2);
         },
         {"AdsAid showAds@0 {}", "AdsAid showAds@0 {}", "AdsAid showAds@0 {}"}},
        {"showVideo", [] { OSHandler::showVideo(); }, {"AdsAdcolony showAds@0 {}"}},
        {"showWall", [] { OSHandler::showWall(1); }, {"AdsAmoad showAds@0 {}"}},
        {"showBannerOnBottom",
         [] { OSHandler::showBannerOnBottom(); },
         {"AdsAdstir configDeveloperInfo {AdstirID=stir-1}", "AdsAdstir showAds@0 {}"}},
        {"showIconsOnTop",
         [] { OSHandler::showIconsOnTop(); },
         {"AdsIcon configDeveloperInfo {AstID=ast-1}", "AdsIcon showAds@0 {}"}},
        {"showSpotIcon",
         [] { OSHandler::showSpotIcon(10.5f, 300, 3, true); },
         {"AdsIcon showAds@0 {load=1, tag=3, x=10.5, y=300}"}},
        {"showSpotIcon unloaded",
         [] { OSHandler::showSpotIcon(120, 33.25f, -1, false); },
         {"AdsIcon showAds@0 {load=0, tag=-1, x=120, y=33.25}"}},
        {"hideSpotIcon", [] { OSHandler::hideSpotIcon(3); }, {"AdsIcon hideAds {tag=3}"}},
        {"openUrl",
         [] { OSHandler::openUrl("http://example.com/a?b=1"); },
         {"ShareIntent share {type=url, url=http://example.com/a?b=1}"}},
        {"navigateToTwitter",
         [] { OSHandler::navigateToTwitter("hi", "http://x"); },
         {"ShareIntent share {text=hi, type=twitter, url=http://x}"}},
        {"navigateToFacebook",
         [] { OSHandler::navigateToFacebook("hi", "http://x"); },
         {"ShareIntent share {text=hi, type=facebook, url=http://x}"}},
        {"navigateToLine",
         [] { OSHandler::navigateToLine("hi"); },
         {"ShareIntent share {text=hi, type=line}"}},
        {"placeholders", [] { OSHandler::gameCenterAchievementSubmit("floor1", 100); }, {}},
    };
    for (const BridgeCase& c : cases) {
        // A new recorder for each row starts with no lines, so a row sees only its own requests.
        // It has to exist before the call, because the bridge finds the plugins by the names the
        // recorder registers.
        PluginRecorder recorder;
        c.call();
        // Whole lists are compared, so an extra, missing or reordered request fails too. For the
        // banner, the configuration must come before the showAds.
        EXPECT_EQ(recorder.lines(), c.requests) << c.operation;
    }
}

// The country code travels as the share plugin's version string, which the recorder answers
// without writing a line. The empty list therefore shows that asking for it neither configures the
// plugin nor shares anything.
TEST_F(OSHandlerTest, CountryCodeIsTheSharePluginsVersionAnswer) {
    PluginRecorder recorder("FR");
    EXPECT_EQ(OSHandler::getCountryCodeString(), "FR");
    EXPECT_TRUE(recorder.lines().empty());
}

TEST_F(OSHandlerTest, MissingOrMismatchedPluginsMakeOperationsDoNothing) {
    {
        PluginRecorder recorder;  // registered, then gone: the names load nothing
    }
    // These two calls have no result to compare; they pass by returning normally with no plugin
    // behind them. The country code falls back to an empty string.
    OSHandler::showIntersticial();
    OSHandler::openUrl("http://x");
    EXPECT_EQ(OSHandler::getCountryCodeString(), "");

    // An advertisement plugin under the share name is not a share plugin.
    engine::PluginManager::getInstance().registerPlugin(OSHandler::pluginShare, [] {
        // It answers "XX" so that a bridge that used it as a share plugin would be caught: the
        // country code would then be "XX" instead of empty.
        struct AdsOnly : engine::ProtocolAds {
            std::string getPluginVersion() const override { return "XX"; }
            void configDeveloperInfo(const engine::PluginParameters&) override {}
            void showAds(const engine::PluginParameters&, int) override {}
            void hideAds(const engine::PluginParameters&) override {}
        };
        return std::make_unique<AdsOnly>();
    });
    EXPECT_EQ(OSHandler::getCountryCodeString(), "");
    OSHandler::navigateToLine("hi");
    // No recorder is alive here to free the share name, so the test does it itself. Otherwise the
    // AdsOnly factory would stay registered for later tests.
    engine::PluginManager::getInstance().registerPlugin(OSHandler::pluginShare, nullptr);
}

TEST_F(OSHandlerTest, DeviceFactsComeFromTheHostClassOrAreEmpty) {
    engine::HostMethods& methods = engine::HostMethods::getInstance();
    // The host methods are a singleton that may already hold definitions, so both are removed
    // first to make the missing case certain. A missing string reads as "" and a missing version
    // as 0.
    methods.undefine(OSHandler::javaClassName, "getUUID");
    methods.undefine(OSHandler::javaClassName, "getOSVersion");
    EXPECT_EQ(OSHandler::getUUID(), "");
    EXPECT_EQ(OSHandler::getOSVersion(), 0.0f);

    methods.define(OSHandler::javaClassName, "getUUID", [] { return engine::Value("uuid-7"); });
    // The version may arrive as text with more than one dot: "6.1.0" must be read as 6.1, with the
    // last part dropped.
    methods.define(OSHandler::javaClassName, "getOSVersion", [] { return engine::Value("6.1.0"); });
    EXPECT_EQ(OSHandler::getUUID(), "uuid-7");
    EXPECT_FLOAT_EQ(OSHandler::getOSVersion(), 6.1f);
    // Defining the same name again replaces the text answer with a number, which must come through
    // as it is.
    methods.define(OSHandler::javaClassName, "getOSVersion", [] { return engine::Value(4.4f); });
    EXPECT_FLOAT_EQ(OSHandler::getOSVersion(), 4.4f);
    // This test defines nothing on the host class for the app version, and 1.0 is still expected.
    EXPECT_EQ(OSHandler::getAppVersion(), 1.0f);
    methods.undefine(OSHandler::javaClassName, "getUUID");
    methods.undefine(OSHandler::javaClassName, "getOSVersion");
}

// Keeps one short word for each call-back, in arrival order, so a test can compare the whole
// history with a list. The words are this file's own and not the method names.
class RecordingDelegate : public Qv::OSHandlerDelegate {
public:
    std::vector<std::string> calls;
    void onRemoteAdExists(char const* a, char const* b, char const* c) override {
        // The leading std::string makes the chain a string concatenation; two plain char pointers
        // can't be added. The three arguments follow each other with no separator, and none of
        // them may be null.
        calls.push_back(std::string("remote ") + a + b + c);
    }
    void onReviewOpened() override { calls.emplace_back("review"); }
    void onPostedTwitter() override { calls.emplace_back("twitter"); }
    void onPostedFacebook() override { calls.emplace_back("facebook"); }
    void onAdVideoFinished() override { calls.emplace_back("videoFinished"); }
    void onAdVideoUnavailable() override { calls.emplace_back("videoUnavailable"); }
    void onLaunch() override { calls.emplace_back("launch"); }
    void onBackground() override { calls.emplace_back("background"); }
    void onForeground() override { calls.emplace_back("foreground"); }
};

TEST_F(OSHandlerTest, VideoResultsReachTheCurrentDelegateOnly) {
    // The delegate pointer lives in the singleton, so it is cleared first to make sure the next
    // report finds no receiver.
    OSHandler::getInstance()->delegate = nullptr;
    OSHandler::reportAdVideoResult(true);  // before any scene: ignored

    RecordingDelegate first;
    RecordingDelegate second;
    OSHandler::getInstance()->delegate = &first;
    OSHandler::reportAdVideoResult(true);
    // Swapping the pointer between two reports shows that the receiver is looked up at the moment
    // of each report: the first delegate gets nothing more after this line.
    OSHandler::getInstance()->delegate = &second;
    OSHandler::reportAdVideoResult(false);
    // Covers the general route beside the video one: the function passed in is run with whichever
    // delegate is current, here the second.
    OSHandler::forwardToDelegate([](Qv::OSHandlerDelegate& scene) { scene.onReviewOpened(); });
    // Both delegates are locals and the singleton holds only a plain pointer, so it must be
    // cleared before they go out of scope.
    OSHandler::getInstance()->delegate = nullptr;

    EXPECT_EQ(first.calls, std::vector<std::string>{"videoFinished"});
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // two macro arguments.
    EXPECT_EQ(second.calls, (std::vector<std::string>{"videoUnavailable", "review"}));
}

TEST_F(OSHandlerTest, PlaceholdersOnlyLeaveABridgeEventInTheRunLog) {
    // Capturing has to start before the calls, since the entries are picked out of it afterwards
    // by their kind.
    const testsupport::LogCapture log;
    OSHandler::gameCenterAchievementSubmit("floor2_airgun", 100);
    OSHandler::sendFlurryEvent("title/twitter");
    std::vector<engine::LogEntry> bridge = log.ofKind("bridge");

    // A fatal check, because the lines below index both entries and would read past the end if one
    // were missing.
    ASSERT_EQ(bridge.size(), 2u);
    EXPECT_EQ(bridge[0].fields["operation"].asString(), "gameCenterAchievementSubmit");
    EXPECT_EQ(bridge[0].fields["arguments"]["name"].asString(), "floor2_airgun");
    // The integer 100 passed in is read back from the log as a number, not as text.
    EXPECT_EQ(bridge[0].fields["arguments"]["percent"].asDouble(), 100.0);
    EXPECT_EQ(bridge[1].fields["arguments"]["name"].asString(), "title/twitter");
}

}  // namespace
