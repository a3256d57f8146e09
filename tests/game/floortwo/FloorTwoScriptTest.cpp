// Floor two's scripts built by blocks 2 and 4 and read as steps: the guard's failures and the
// hint giver's prices, which the walkthroughs cannot reach in every case (another host, exactly
// one gold).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/persistence/ModelPlayer.h"
#include "game/platform/OSHandler.h"
#include "game/script/GameBlock2.h"
#include "game/script/GameBlock4.h"
#include "game/script/GameEventOpcode.h"
#include "tests/game/script/ScriptFixture.h"

namespace {

using Op = Qv::GameEventOpcode;

// Reads the step lists that the two blocks build, without playing them. The failure count, the
// gun's damage, the armed slot machine and the platform settings outlive a test, so TearDown puts
// them back.
class FloorTwoScriptTest : public ScriptFixture {
protected:
    void TearDown() override {
        Qv::GameBlock2::failureCount = 0;
        Qv::GameBlock2::airGunDamage = 0;
        Qv::GameBlock4::enchantSlot = false;
        setApple(false);
        ScriptFixture::TearDown();
    }
    // Reads the settings and writes them back whole, so that the other fields keep their values.
    static void setApple(bool apple) {
        Qv::PlatformSettings settings = Qv::OSHandler::getSettings();
        settings.applePhoneOrTablet = apple;
        Qv::OSHandler::setSettings(settings);
    }
    static long countOf(int type) {
        return std::count_if(steps().begin(), steps().end(), [type](const auto& step) { return step.type == type; });
    }
    // The messages the built script shows, in order.
    static std::vector<int> messages() {
        std::vector<int> shown;
        // A message is a showModule step for module 2, with the message number as its value; steps
        // that open other modules are passed over.
        for (const Qv::GameEventSequence& step : steps())
            if (step.type == Op::showModule && step.target == 2) shown.push_back(step.value);
        return shown;
    }
    static void setGold(int gold) {
        Qv::PlayerDef player = Qv::ModelPlayer::find();
        player.gold = gold;
        Qv::ModelPlayer::save(player);
    }
    // The script a block builds for a request, without playing it.
    void build(const std::function<void()>& request) {
        // The list is shared by the blocks, so steps of the previous build would otherwise be
        // counted again.
        Qv::GameBlockHandler::clearEventSequence();
        request();
    }
    // The cast is unchecked and relies on the number matching the class.
    Qv::GameBlock2& hall() { return static_cast<Qv::GameBlock2&>(*block(2)); }
    Qv::GameBlock4& innerHall() { return static_cast<Qv::GameBlock4&>(*block(4)); }
};

// The rows fit a video whenever the count before the failure divides by five: on an Apple host 0
// and 5 give one video, 1 gives three interstitials. Elsewhere 5 still gives interstitials. The
// count then rises by one, and the list ends with the change of floor.
TEST_F(FloorTwoScriptTest, AFailureShowsThreeInterstitialsOrOnAnAppleHostEveryFifthAVideo) {
    const struct {
        bool apple;
        int failuresBefore;
        long interstitials;
        long videos;
    } rows[] = {{false, 0, 3, 0}, {false, 5, 3, 0}, {true, 0, 0, 1}, {true, 1, 3, 0}, {true, 5, 0, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.failuresBefore);
        setApple(row.apple);
        Qv::GameBlock2::failureCount = row.failuresBefore;
        build([this] { hall().launchVanguardFailure(); });
        EXPECT_EQ(countOf(Op::adIntersticial), row.interstitials);
        EXPECT_EQ(countOf(Op::adVideo), row.videos);
        EXPECT_EQ(steps().back().type, Op::changeFloor);
        EXPECT_EQ(Qv::GameBlock2::failureCount, row.failuresBefore + 1);
    }
}

TEST_F(FloorTwoScriptTest, TheAirGunHurtsThreeTimesAndTheChiliWaterGunBeatsTheGuard) {
    itemBar_.selectedItemId = 22;
    for (int shot = 1; shot <= 4; ++shot) {
        SCOPED_TRACE(shot);
        build([this] { hall().launchVanguardFailure(); });
        const std::vector<int> shown = messages();
        EXPECT_EQ(std::count(shown.begin(), shown.end(), 65), shot == 4 ? 1 : 0);
        // Damage stops at three: shots 1 to 4 leave 1, 2, 3 and 3. Message 65 comes only with the
        // fourth shot, when no more can be added.
        EXPECT_EQ(Qv::GameBlock2::airGunDamage, std::min(shot, 3));
    }
    itemBar_.selectedItemId = 23;
    build([this] { hall().launchVanguardFailure(); });
    // Counts cannot be negative, so a sum of zero means that none of the three kinds is present.
    EXPECT_EQ(countOf(Op::adIntersticial) + countOf(Op::adVideo) + countOf(Op::changeFloor), 0);
    EXPECT_EQ(messages(), (std::vector<int>{27, 51, 52, 53}));
    // The four shots above were the four failures; the win adds none.
    EXPECT_EQ(Qv::GameBlock2::failureCount, 4) << "beating the guard is no failure";
}

TEST_F(FloorTwoScriptTest, AHintCostsOneGoldAndWithoutGoldTheSixthRequestArmsTheSlotMachine) {
    setGold(1);
    build([this] { innerHall().launch(38); });
    EXPECT_EQ(countOf(Op::addGoldBy), 1);
    EXPECT_EQ(std::find_if(steps().begin(), steps().end(), [](const auto& s) { return s.type == Op::addGoldBy; })->value,
              -1);
    EXPECT_EQ(innerHall().freeHintRequests, 0);

    // The hint was built but not played, so its price was not taken from the save and the gold is
    // set to zero by hand.
    setGold(0);
    for (int request = 1; request <= 7; ++request) {
        SCOPED_TRACE(request);
        build([this] { innerHall().launch(38); });
        // Only the sixth request answers 345. The seventh is back to 344, but the slot machine
        // stays armed.
        EXPECT_EQ(messages(), (std::vector<int>{300, request == 6 ? 345 : 344}));
        EXPECT_EQ(countOf(Op::addGoldBy), 0);
        EXPECT_EQ(Qv::GameBlock4::enchantSlot, request >= 6);
    }
}

// Both prices are met by the exact sum: event 39 needs 10 gold and event 49 needs 500. One gold
// less changes the second message or adds one, and changes the responder that takes over.
TEST_F(FloorTwoScriptTest, TheSlotMachineAndTheShopWantTheirPriceToTheGold) {
    const struct {
        int event;
        int gold;
        std::vector<int> shown;
        unsigned int responder;
    } rows[] = {{39, 10, {2}, 13}, {39, 9, {2, 45}, 1}, {49, 500, {23, 24}, 1}, {49, 499, {23, 25}, 12}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.gold);
        setGold(row.gold);
        build([this, &row] { innerHall().launch(row.event); });
        EXPECT_EQ(messages(), row.shown);
        // Searched from the back, because the last responder step decides who is in control when
        // the list ends.
        const auto last = std::find_if(steps().rbegin(), steps().rend(), [](const auto& s) { return s.type == Op::responder; });
        ASSERT_NE(last, steps().rend());
        EXPECT_EQ(static_cast<unsigned int>(last->target), row.responder);
    }
}

}  // namespace
