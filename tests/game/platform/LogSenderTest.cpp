/*
 * Checks the exact request targets LogSender produces, by letting it send through curl to a small
 * HTTP server on loopback. SetUp supplies the device facts through HostMethods and the plugin
 * recorder, then names the server in the OSHandler settings. A test sends a log and waits for the
 * target to arrive, or reads the "http" log events when nothing should be sent. The settings, host
 * methods and transport are shared by the whole process, so TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LoopbackLogServer.h"
#include "PluginRecorder.h"
#include "engine/backend/curl/CurlHttpTransport.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/plugin/HostMethods.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/Sqlite.h"
#include "game/platform/LogSender.h"
#include "game/platform/OSHandler.h"
#include "tests/support/LogCapture.h"

namespace {

using Qv::OSHandler;

// A fresh save folder, the device facts of a phone (UUID, Android 4.4, country JP), the
// "http" events logged, a log server on loopback that the bridge's setting names, and the
// shared HTTP client sending through curl, as the program does.
class LogSenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kelvaro-logs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        engine::FileUtils::getInstance().setWritablePath(folder_.string());
        engine::FileUtils::getInstance().setResourceRoot(KELVARO_RESOURCE_DIR);
        engine::HostMethods& methods = engine::HostMethods::getInstance();
        // These two values reappear in deviceQuery as id=uuid-1 and Android_4.4.
        methods.define(OSHandler::javaClassName, "getUUID", [] { return engine::Value("uuid-1"); });
        methods.define(OSHandler::javaClassName, "getOSVersion",
                       [] { return engine::Value(4.4f); });
        // The port is known only once server_ is listening, which its constructor has done before
        // SetUp runs.
        useLogServer(server_.address());
        engine::HttpClient::getInstance().setTransport(std::make_unique<engine::CurlHttpTransport>());
    }
    void TearDown() override {
        // Clearing the transport first means that no later test sends through curl by accident.
        engine::HttpClient::getInstance().setTransport(nullptr);
        OSHandler::setSettings({});
        engine::HostMethods::getInstance().undefine(OSHandler::javaClassName, "getUUID");
        engine::HostMethods::getInstance().undefine(OSHandler::javaClassName, "getOSVersion");
        std::filesystem::remove_all(folder_);
    }

    // Replaces all settings, so everything except the log server returns to its default.
    static void useLogServer(const std::string& address) {
        Qv::PlatformSettings settings;
        settings.logServer = address;
        OSHandler::setSettings(settings);
    }
    std::vector<engine::LogEntry> httpEvents() const { return log_.ofKind("http"); }

    // The tail common to each request. It begins with & because source or install always comes
    // first in the query.
    static constexpr const char* deviceQuery =
        "&id=uuid-1&device=SP_Android_Native&country_code=JP&ua_option=Android_4.4&version=1."
        "000000";

    LoopbackLogServer server_;
    // Supplies the country code JP that the query carries.
    PluginRecorder plugins_{"JP"};
    std::filesystem::path folder_;

private:
    testsupport::LogCapture log_;
};

TEST_F(LogSenderTest, FirstStartSendsTheInstallLogThenTheAccessLog) {
    ASSERT_TRUE(Qv::Sqlite::getInstance()->initDbIfNeeded());
    Qv::ModelPlayer::createDefaultPlayer();
    Qv::LogSender::sendInstallLog("new");
    const std::string install =
        Qv::ModelPlayer::createdAtUrlEncodedCString(Qv::ModelPlayer::find());
    // A slash in the date must already be encoded as %2F. The comparison below uses the same
    // string on both sides and would not notice a missing encoding.
    ASSERT_NE(install.find("%2F"), std::string::npos) << install;
    Qv::LogSender::sendAccessLog(install);

    // The requests may arrive after the calls return, so the test waits for both. Their order
    // counts: install first, then access.
    const std::vector<std::string> targets = server_.waitForTargets(2);
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0], std::string("/kelvaro2/install?source=new") + deviceQuery);
    EXPECT_EQ(targets[1], "/kelvaro2/access?install=" + install + deviceQuery);
}

TEST_F(LogSenderTest, MissingDeviceFactsAreSentEmptyOrZero) {
    engine::HostMethods::getInstance().undefine(OSHandler::javaClassName, "getUUID");
    engine::HostMethods::getInstance().undefine(OSHandler::javaClassName, "getOSVersion");
    // With a null plugin in the share slot there is no country to ask for, so country_code is sent
    // empty.
    engine::PluginManager::getInstance().registerPlugin(OSHandler::pluginShare, nullptr);
    // The text is already encoded and must pass through unchanged; encoding it again would turn
    // %2F into %252F.
    Qv::LogSender::sendAccessLog("2024%2F01%2F02+03:04:05");

    const std::vector<std::string> targets = server_.waitForTargets(1);
    ASSERT_EQ(targets.size(), 1u);
    // Missing facts keep their parameters in the query: the id is empty and the system version
    // becomes 0.0.
    EXPECT_EQ(targets[0],
              "/kelvaro2/access?install=2024%2F01%2F02+03:04:05&id=&device=SP_Android_Native"
              "&country_code=&ua_option=Android_0.0&version=1.000000");
}

TEST_F(LogSenderTest, WithoutALogServerTheUrlIsOnlyLogged) {
    useLogServer("");
    Qv::LogSender::sendInstallLog("new");

    const std::vector<engine::LogEntry> events = httpEvents();
    // A request handed to the client would log an event of its own, so a single event shows that
    // none was queued.
    ASSERT_EQ(events.size(), 1u) << "the HTTP client logs every request it queues";
    EXPECT_EQ(events[0].fields.at("sent"), engine::Value(false));
    // With an empty server address the host part vanishes, which leaves three slashes after http:.
    EXPECT_EQ(events[0].fields.at("url").asString(),
              std::string("http:///kelvaro2/install?source=new") + deviceQuery);
}

}  // namespace
