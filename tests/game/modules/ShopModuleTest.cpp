/*
 * Opens shops by group and number and checks their labels, the events their lines report and how
 * they close. Labels are found by tag: 101 and up for names, 201 and up for prices. Taps go to the
 * labels' own bounding boxes and end in the stage's recording delegate. Choosing a line leaves the
 * shop open; dismiss empties it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModuleStage.h"
#include "tests/support/LogCapture.h"
#include "engine/nodes/Label.h"
#include "game/modules/GameEventModuleShop.h"

using Qv::GameEventModuleShop;
using namespace moduletest;

namespace {

// The group read from shop_90.plist; the tests use its shops 1 and 2, and 7 as one it lacks.
constexpr int group = 90;

class ShopModuleTest : public ::testing::Test {
protected:
    // Null when the tag is absent or its node is not a label, so tests that may meet this assert
    // on it first.
    engine::Label* label(int tag) const { return dynamic_cast<engine::Label*>(shop->getChildByTag(tag)); }

    ModuleStage stage;
    GameEventModuleShop* shop = stage.add(GameEventModuleShop::create());
};

// The box spans x 20 to 300 and y 200 to 440, and the text keeps 8 points from its edges: names
// start at 28, prices end at 292, the first row hangs from 432 and the cancel line stands on 208.
// At size 20 the next row is 1.5 × 20 = 30 points lower, at 402.
TEST_F(ShopModuleTest, RowsHangFromTheBoxOneAndAHalfSizesApartAboveTheCancelLine) {
    shop->show(group, 1);
    ASSERT_TRUE(shop->isShown());
    // The box is 280 × 240 points hanging from (160, 440).
    const engine::Node* box = shop->getChildByTag(GameEventModuleShop::tagBg);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getPosition(), engine::Vec2(160, 440));
    const struct {
        int tag;
        const char* text;
        engine::Vec2 position;
        engine::Vec2 anchor;
    } labels[] = {
        {101, "面包", {28, 432}, {0, 1}}, {201, "１０", {292, 432}, {1, 1}},
        {102, "钥匙", {28, 402}, {0, 1}}, {202, "２０", {292, 402}, {1, 1}},
        {GameEventModuleShop::tagCancel, "放弃", {28, 208}, {0, 0}},
    };
    for (const auto& expected : labels) {
        const engine::Label* text = label(expected.tag);
        ASSERT_NE(text, nullptr) << expected.tag;
        EXPECT_EQ(text->getString(), expected.text) << expected.tag;
        EXPECT_EQ(text->getPosition(), expected.position) << expected.tag;
        EXPECT_EQ(text->getAnchorPoint(), expected.anchor) << expected.tag;
        EXPECT_EQ(text->getFontSize(), 20) << expected.tag;
    }
}

TEST_F(ShopModuleTest, ARowReportsFromItsNameOrPriceTheCancelLineItsOwnEventAndTheGapNothing) {
    shop->show(group, 1);
    const engine::Rect name = label(101)->getBoundingBox();
    const engine::Rect price = label(202)->getBoundingBox();
    stage.harness.tap({name.getMidX(), name.getMidY()});
    stage.harness.tap({price.getMidX(), price.getMidY()});
    // Halfway between the bottom of row 1 and the top of row 2; the missing fourth entry in the
    // reports shows that this tap did nothing.
    stage.harness.tap({160, (name.getMinY() + label(102)->getBoundingBox().getMaxY()) / 2});
    const engine::Rect cancel = label(GameEventModuleShop::tagCancel)->getBoundingBox();
    stage.harness.tap({cancel.getMidX(), cancel.getMidY()});
    EXPECT_EQ(stage.delegate.reports, (std::vector<std::string>{"launch 49", "launch 50", "launch 48"}));
    EXPECT_TRUE(shop->isShown()) << "the started script closes the shop";
}

TEST_F(ShopModuleTest, AShopWithoutRowsOffersOnlyTheCancelLineAtTheDefaultSize) {
    shop->show(group, 2);
    ASSERT_TRUE(shop->isShown());
    ASSERT_NE(label(GameEventModuleShop::tagCancel), nullptr);
    EXPECT_EQ(label(GameEventModuleShop::tagCancel)->getFontSize(), 22);
    // The box and the cancel line; a row would add a name and a price.
    EXPECT_EQ(shop->getChildrenCount(), 2u);
}

TEST_F(ShopModuleTest, AMissingShopIsLoggedShowsNothingAndLetsTheScriptGoOn) {
    testsupport::LogCapture warnings;
    // First a known group without shop 7, then group 89, which has no file. Both rounds write to
    // the same log capture, hence one warning for the first and two for the second.
    for (int missingGroup : {group, 89}) {
        shop->show(missingGroup, 7);
        EXPECT_FALSE(shop->isShown());
        EXPECT_EQ(shop->getChildrenCount(), 0u);
        EXPECT_EQ(shop->shopId, 0);
    }
    // Each failed show reports "next" once, so a script waiting for the shop is not left hanging.
    EXPECT_EQ(stage.delegate.reports, (std::vector<std::string>{"next", "next"}));
    EXPECT_EQ(warnings.matching({"shop_90.plist"}).size(), 1u);
    EXPECT_EQ(warnings.matching({"shop_89.plist"}).size(), 2u) << "the missing file and the missing shop";
}

TEST_F(ShopModuleTest, DismissEmptiesTheShopSoThatItOpensAfreshNextTime) {
    shop->show(group, 1);
    shop->dismiss();
    EXPECT_FALSE(shop->isShown());
    EXPECT_EQ(shop->getChildrenCount(), 0u);
    EXPECT_EQ(shop->shopId, 0);
    // Labels left over from shop 1 would raise the count above the two children that shop 2 needs.
    shop->show(group, 2);
    EXPECT_EQ(shop->getChildrenCount(), 2u);
    EXPECT_EQ(shop->shopId, 2);
}

}  // namespace
