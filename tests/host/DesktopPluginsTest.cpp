#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "game/app/OSHandlerDelegate.h"
#include "game/platform/OSHandler.h"
#include "tests/support/TemporaryFolder.h"
#include "host/desktop/DesktopPlugins.h"
#include "host/desktop/DeviceIdentity.h"
#include "host/desktop/HostOptions.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// Counts the video results the bridge forwards.
class VideoResults : public Qv::OSHandlerDelegate {
public:
    void onRemoteAdExists(char const*, char const*, char const*) override {}
    void onReviewOpened() override {}
    void onPostedTwitter() override {}
    void onPostedFacebook() override {}
    void onAdVideoFinished() override { ++finished; }
    void onAdVideoUnavailable() override { ++unavailable; }
    void onLaunch() override {}
    void onBackground() override {}
    void onForeground() override {}
    int finished = 0;
    int unavailable = 0;
};

}  // namespace

TEST(DesktopPlugins, StandInsAnswerTheBridgeAndLogEveryRequest) {
    engine::testing::Harness harness(640, 960);
    const testsupport::TemporaryFolder folder("plugins");
    const fs::path& dir = folder.path();
    host::DeviceIdentity identity(dir.string());
    host::HostOptions options;
    options.headless = true;
    int exitDialogs = 0;
    host::DesktopPlugins::registerAll(options, identity, [&] { ++exitDialogs; });

    // Capturing starts after registration, so the first bridge entry below belongs to the back
    // button press.
    const testsupport::LogCapture log;
    VideoResults results;
    Qv::OSHandler::getInstance()->delegate = &results;

    Qv::OSHandler::onBackButtonPressed();
    Qv::OSHandler::showIntersticial(2);
    EXPECT_EQ(exitDialogs, 1);
    EXPECT_EQ(Qv::OSHandler::getUUID(), identity.uuid());
    EXPECT_EQ(Qv::OSHandler::getCountryCodeString(), "US");
    EXPECT_GT(Qv::OSHandler::getOSVersion(), 0.0f);

    // With no video to play, the request ends in one unavailable result and no finished one.
    Qv::OSHandler::showVideo();
    EXPECT_EQ(results.unavailable, 0);  // reported at the next frame, as a phone would
    harness.step();
    EXPECT_EQ(results.unavailable, 1);
    EXPECT_EQ(results.finished, 0);

    Qv::OSHandler::openUrl("https://example.org/kelvaro2");
    std::vector<engine::LogEntry> bridge = log.ofKind("bridge");
    // Stops here when too few entries were logged, because the checks below index the first and
    // last ones.
    ASSERT_GE(bridge.size(), 4u);
    EXPECT_EQ(bridge[0].fields["plugin"].asString(), "AdsAid");
    EXPECT_EQ(bridge[0].fields["dictionary"]["exit"].asString(), "1");
    EXPECT_EQ(bridge.back().fields["plugin"].asString(), "ShareIntent");
    EXPECT_EQ(bridge.back().fields["dictionary"]["url"].asString(), "https://example.org/kelvaro2");

    // The delegate is a raw pointer to a local, so it is cleared before that object goes.
    Qv::OSHandler::getInstance()->delegate = nullptr;
}
