/*
 * Drives the wait and ad event modules on a ModuleStage, moving its clock and tapping its screen,
 * and reads the outcome from the reports of the stage's delegate. For the ad module a recording
 * plugin takes the place of the icon network: the fixture registers it before the test body runs,
 * and what show and dismiss ask of it ends up as text in the fixture's list. The plugin holds a
 * mere reference to that list, so the fixture unloads it in its destructor, before the list itself
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModuleStage.h"
#include "engine/plugin/PluginManager.h"
#include "engine/plugin/ProtocolAds.h"
#include "game/modules/GameEventModuleAd.h"
#include "game/modules/GameEventModuleWait.h"
#include "game/platform/OSHandler.h"

using Qv::GameEventModuleAd;
using Qv::GameEventModuleWait;
using namespace moduletest;

namespace {

using Reports = std::vector<std::string>;

TEST(WaitModule, ReportsOnceWhenItsTimeHasPassed) {
    ModuleStage stage;
    auto* wait = stage.add(GameEventModuleWait::create());
    EXPECT_EQ(wait->getContentSize(), engine::Size(1, 1));
    wait->wait(0.5f);
    // 0.45 is still short of the 0.5 asked for; the next step brings the total to 0.55 and past
    // it.
    stage.harness.advance(0.45);
    EXPECT_TRUE(stage.delegate.reports.empty());
    stage.harness.advance(0.1);
    EXPECT_EQ(stage.delegate.reports, Reports{"next"});
    stage.harness.advance(2);
    EXPECT_EQ(stage.delegate.reports, Reports{"next"}) << "the timer fires once";
}

// The icon network's plugin as the host would load it, writing down every request.
class RecordingIcons : public engine::ProtocolAds {
public:
    explicit RecordingIcons(std::vector<std::string>& requests) : requests_(requests) {}
    void configDeveloperInfo(const engine::PluginParameters&) override {}
    void showAds(const engine::PluginParameters& info, int) override { requests_.push_back("show " + describe(info)); }
    void hideAds(const engine::PluginParameters& info) override { requests_.push_back("hide " + describe(info)); }

private:
    static std::string describe(const engine::PluginParameters& info) {
        std::string text;
        // The fixed key order makes the texts comparable, and absent keys are skipped, so a
        // request with nothing but a tag reads "tag=1".
        for (const char* key : {"x", "y", "tag", "load"})
            if (info.contains(key)) text += std::string(text.empty() ? "" : " ") + key + "=" + info.at(key);
        return text;
    }
    std::vector<std::string>& requests_;
};

class AdModuleTest : public ::testing::Test {
protected:
    AdModuleTest() {
        engine::PluginManager::getInstance().registerPlugin(
            Qv::OSHandler::pluginIcon, [this] { return std::make_unique<RecordingIcons>(requests); });
    }
    ~AdModuleTest() override { engine::PluginManager::getInstance().unloadPlugin(Qv::OSHandler::pluginIcon); }

    std::vector<std::string> requests;
};

TEST_F(AdModuleTest, AsksForFourIconsBelowTheTopInsetAndHidesThemOnClose) {
    struct Screen {
        int frameHeight;
        const char* upperY;
        const char* lowerY;
    };
    // From 960 to 1136 both rows move by 64 (140 to 204, 220 to 284) and stay 80 apart.
    for (const Screen& screen : {Screen{960, "140", "220"}, Screen{1136, "204", "284"}}) {
        SCOPED_TRACE(screen.frameHeight);
        requests.clear();
        ModuleStage stage(screen.frameHeight);
        auto* ad = stage.add(GameEventModuleAd::create());
        ad->show();
        EXPECT_TRUE(ad->isShown());
        const std::string upper = std::string(" y=") + screen.upperY;
        const std::string lower = std::string(" y=") + screen.lowerY;
        // The order counts as well as the content: load=1 comes with the last of the four
        // requests, the others carry load=0.
        EXPECT_EQ(requests, (Reports{"show x=80" + upper + " tag=1 load=0", "show x=180" + upper + " tag=2 load=0",
                                     "show x=80" + lower + " tag=3 load=0", "show x=180" + lower + " tag=4 load=1"}));
        requests.clear();
        ad->dismiss();
        EXPECT_FALSE(ad->isShown());
        EXPECT_EQ(requests, (Reports{"hide tag=1", "hide tag=2", "hide tag=3", "hide tag=4"}));
    }
}

TEST_F(AdModuleTest, TheCloseButtonLetsTheWaitingScriptGoOn) {
    ModuleStage stage;
    auto* ad = stage.add(GameEventModuleAd::create());
    ad->show();
    const engine::Node* close = ad->getChildByTag(GameEventModuleAd::tagClose);
    EXPECT_EQ(close->getPosition(), engine::Vec2(160, 58 + 92));
    const engine::Rect button = close->getBoundingBox();
    // 20 past the button's top edge is a miss and must not report.
    stage.harness.tap({button.getMidX(), button.getMaxY() + 20});
    EXPECT_TRUE(stage.delegate.reports.empty());
    stage.harness.tap({button.getMidX(), button.getMidY()});
    EXPECT_EQ(stage.delegate.reports, Reports{"next"});
}

}  // namespace
