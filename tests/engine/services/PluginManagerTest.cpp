/*
 * Checks how PluginManager creates, keeps and replaces plugins by name, and how HostMethods
 * answers calls by class and method name. Both are process-wide singletons, so what one test
 * registers can still be there in the next; the tests therefore unload or undefine names when they
 * finish with them. Plugins are made by factories, and the recording plugins stand in for real
 * ones so that calls can be read back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/LogCapture.h"
#include "RecordingAdsPlugin.h"
#include "RecordingSharePlugin.h"
#include "engine/plugin/HostMethods.h"
#include "engine/plugin/PluginManager.h"

using testsupport::LogCapture;

using engine::PluginManager;
using engine::PluginParameters;

TEST(PluginManager, LoadsARegisteredPluginOnceByNameAsItsKind) {
    auto& manager = PluginManager::getInstance();
    // The factory counts through a reference to this local. Registering the name again further
    // down replaces that factory before the test ends.
    int adsMade = 0;
    manager.registerPlugin("AdsAid", [&adsMade] {
        ++adsMade;
        return std::make_unique<RecordingAdsPlugin>();
    });
    manager.registerPlugin("ShareIntent",
                           [] { return std::make_unique<RecordingSharePlugin>("JP"); });

    engine::PluginProtocol* ads = manager.loadPlugin("AdsAid");
    ASSERT_NE(ads, nullptr);
    // A second load gives the same object without running the factory, so adsMade stays 1.
    EXPECT_EQ(manager.loadPlugin("AdsAid"), ads);
    EXPECT_EQ(adsMade, 1);
    // Callers find out the kind by dynamic_cast: the ads plugin must convert to ProtocolAds and
    // not to ProtocolShare.
    EXPECT_EQ(dynamic_cast<engine::ProtocolShare*>(ads), nullptr);
    auto* asAds = dynamic_cast<engine::ProtocolAds*>(ads);
    ASSERT_NE(asAds, nullptr);
    asAds->showAds({{"exit", "1"}}, 0);
    const auto& calls = static_cast<RecordingAdsPlugin*>(ads)->calls;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], RecordingAdsPlugin::Call("showAds", PluginParameters{{"exit", "1"}}));

    auto* share = dynamic_cast<engine::ProtocolShare*>(manager.loadPlugin("ShareIntent"));
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->getPluginVersion(), "JP");

    // The next load builds a new object, so ads, asAds and calls are not used from here on. The
    // empty call list shows that nothing was carried over.
    manager.unloadPlugin("AdsAid");
    ASSERT_NE(manager.loadPlugin("AdsAid"), nullptr);
    EXPECT_EQ(adsMade, 2);
    EXPECT_TRUE(static_cast<RecordingAdsPlugin*>(manager.loadPlugin("AdsAid"))->calls.empty());

    // The name is still loaded here. Registering must drop that instance, or the next load would
    // return the old ads plugin.
    manager.registerPlugin("AdsAid", [] { return std::make_unique<RecordingSharePlugin>(""); });
    EXPECT_NE(dynamic_cast<engine::ProtocolShare*>(manager.loadPlugin("AdsAid")), nullptr)
        << "registering again replaces the loaded plugin";
    manager.unloadPlugin("AdsAid");
    manager.unloadPlugin("ShareIntent");
}

TEST(PluginManager, GivesNullForUnknownNamesAndEmptyFactoriesAndLogsOnce) {
    auto& manager = PluginManager::getInstance();
    // A factory may return null; loadPlugin then gives null, as for a name that was never
    // registered.
    manager.registerPlugin("AdsNothing", [] { return std::unique_ptr<engine::PluginProtocol>(); });
    LogCapture log;
    // Two rounds show that repeated failures give one log entry for each name.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(manager.loadPlugin("AdsUnknown"), nullptr);
        EXPECT_EQ(manager.loadPlugin("AdsNothing"), nullptr);
    }
    EXPECT_EQ(log.count("plugin: cannot load AdsUnknown"), 1u);
    EXPECT_EQ(log.count("plugin: cannot load AdsNothing"), 1u);

    // A failed load is not final: the name works once it has a factory.
    manager.registerPlugin("AdsUnknown", [] { return std::make_unique<RecordingAdsPlugin>(); });
    EXPECT_NE(manager.loadPlugin("AdsUnknown"), nullptr) << "a later registration is used";
    manager.unloadPlugin("AdsUnknown");
}

TEST(HostMethods, AnswersDefinedMethodsAndNothingForOthers) {
    auto& methods = engine::HostMethods::getInstance();
    methods.define("Bridge", "getUUID", [] { return engine::Value("0f1e-22"); });
    methods.define("Bridge", "getOSVersion", [] { return engine::Value(4.4f); });

    // call returns an optional. The value_or fallback turns a missing method into a failed
    // comparison instead of a read of an empty optional.
    EXPECT_EQ(methods.call("Bridge", "getUUID").value_or("").asString(), "0f1e-22");
    EXPECT_FLOAT_EQ(methods.call("Bridge", "getOSVersion").value_or(0).asFloat(), 4.4f);
    EXPECT_FALSE(methods.call("Bridge", "getLocale").has_value());
    // The class name is part of the key, so "getUUID" under another class is not found.
    EXPECT_FALSE(methods.call("Other", "getUUID").has_value());

    // Defining the same pair again replaces the earlier function.
    methods.define("Bridge", "getUUID", [] { return engine::Value("replaced"); });
    EXPECT_EQ(methods.call("Bridge", "getUUID")->asString(), "replaced");
    methods.undefine("Bridge", "getUUID");
    methods.undefine("Bridge", "getOSVersion");
    EXPECT_FALSE(methods.call("Bridge", "getUUID").has_value());
}
