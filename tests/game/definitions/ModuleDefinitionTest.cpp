/*
 * Looks up one record of each module kind in the definition fixtures and checks its fields, its
 * nested lists and the warnings logged while reading. The first argument of find is the group,
 * which picks the file, and the second is the id inside it; item details and their file have no
 * group. Lists that must match each other in length are fitted by the loaders, with a warning for
 * each repair. An id that cannot be found gives a record holding -1 plus a warning, and the last
 * test checks that for all the kinds together.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DefinitionFixture.h"
#include "game/modules/DefAccessibleImage.h"
#include "game/modules/DefAnimationImage.h"
#include "game/modules/DefConfirm.h"
#include "game/modules/DefGimicButtonOrder.h"
#include "game/modules/DefGimicCodeBreak.h"
#include "game/modules/DefGimicInteractiveButtons.h"
#include "game/modules/DefGimicPazzleTile.h"
#include "game/modules/DefMessage.h"
#include "game/modules/DefShop.h"

using namespace Qv;

namespace {

class ModuleDefinitions : public DefinitionFixture {};

}  // namespace

TEST_F(ModuleDefinitions, ConfirmationWithItsTwoAnswers) {
    // Group 1 and confirmation 1, so the record comes from confirm_1.plist.
    const ConfirmDef def = DefConfirm::find(1, 1);
    EXPECT_EQ(def.confirmId, 1);
    EXPECT_EQ(def.affirmative.label, "是");
    EXPECT_EQ(def.affirmative.eventId, 10);
    EXPECT_EQ(def.affirmative.size, 18);
    EXPECT_EQ(def.negative.label, "否");
    EXPECT_EQ(def.negative.eventId, 0);
    EXPECT_EQ(def.negative.size, 16);  // "16" in the file
    EXPECT_TRUE(log_.problems().empty());
}

TEST_F(ModuleDefinitions, ConfirmationWithoutItsLowerAnswerKeepsAnEmptyOne) {
    const ConfirmDef def = DefConfirm::find(1, 2);
    EXPECT_EQ(def.confirmId, 2);
    EXPECT_EQ(def.affirmative.eventId, 20);
    EXPECT_EQ(def.negative.label, "");
    EXPECT_EQ(def.negative.eventId, 0);
    // A missing answer counts as one problem, named by its own key; no further warnings follow for
    // the label, event or size inside it.
    ASSERT_EQ(log_.problems().size(), 1u);
    EXPECT_TRUE(log_.warned({"confirm_1.plist", "[1].negative", "missing key"}));
}

TEST_F(ModuleDefinitions, AnimationImage) {
    const AnimationImageDef def = DefAnimationImage::find(1, 3);
    EXPECT_EQ(def.animationId, 3);
    EXPECT_EQ(def.imageId, 2);
    EXPECT_EQ(def.eventId, 30);
    EXPECT_EQ(def.cancelEventId, 31);
    // Here defaultFrame is the name of a picture, while a floor object's defaultFrame is a number.
    EXPECT_EQ(def.defaultFrame, "anim_2_1.png");
    EXPECT_EQ(def.loops, 2);
    EXPECT_FLOAT_EQ(def.delayPerUnit, 0.25f);
    EXPECT_TRUE(def.restoreOriginalFrame);
    EXPECT_EQ(def.frames, (std::vector<std::string>{"anim_2_1.png", "anim_2_2.png", "anim_2_3.png"}));
}

TEST_F(ModuleDefinitions, AccessibleImageAndItemDetail) {
    const AccessibleImageDef def = DefAccessibleImage::find(1, 4);
    EXPECT_EQ(def.imageId, 7);
    EXPECT_EQ(def.cancelEventId, 41);
    // An ASSERT, since going on with a shorter list would index past its end.
    ASSERT_EQ(def.reactRects.size(), 2u);
    EXPECT_EQ(def.reactRects[0].rect, "{{30,40},{20,20}}");
    EXPECT_EQ(def.reactRects[0].eventId, 3);
    EXPECT_EQ(def.reactRects[1].eventId, 0);

    // Item details come from accessible_image_item.plist, which serves all groups, so only the id
    // is passed.
    const AccessibleImageDef item = DefAccessibleImage::findItem(12);
    EXPECT_EQ(item.accessibleId, 12);
    EXPECT_EQ(item.imageId, 112);
    ASSERT_EQ(item.reactRects.size(), 1u);
    EXPECT_EQ(item.reactRects[0].eventId, 3);

    EXPECT_EQ(DefAccessibleImage::findItem(13).imageId, -1);
    EXPECT_TRUE(log_.warned({"accessible_image_item.plist", "accessibleId 13"}));
}

TEST_F(ModuleDefinitions, ButtonOrderPuzzle) {
    const GimicButtonOrderDef def = DefGimicButtonOrder::find(1, 1);
    EXPECT_EQ(def.imageId, 5);
    EXPECT_EQ(def.cancelEventId, 2000);
    EXPECT_FALSE(def.oneWay);
    EXPECT_EQ(def.SE, "se_button.mp3");
    ASSERT_EQ(def.buttonIdOrders.size(), 2u);
    EXPECT_EQ(def.buttonIdOrders[0].eventId, 2001);
    EXPECT_EQ(def.buttonIdOrders[0].buttonIdOrder, (std::vector<int>{1, 2, 3}));
    // Orders may differ in length, and 407 stays one button id instead of being split into digits.
    EXPECT_EQ(def.buttonIdOrders[1].buttonIdOrder, (std::vector<int>{407}));
    ASSERT_EQ(def.reactButtons.size(), 3u);
    EXPECT_EQ(def.reactButtons[1].point, "{60,20}");
    EXPECT_EQ(def.reactButtons[1].buttonId, 2);
}

TEST_F(ModuleDefinitions, CodeBreakPuzzle) {
    const GimicCodeBreakDef def = DefGimicCodeBreak::find(1, 2);
    EXPECT_EQ(def.SE, "");
    ASSERT_EQ(def.codes.size(), 2u);
    EXPECT_EQ(def.codes[0].code, (std::vector<int>{1, 2}));
    EXPECT_EQ(def.codes[1].eventId, 52);
    // The first code, 1 2, is also the beginning of this one; each keeps its own length. Three
    // numbers against two reactCodes are accepted without a warning.
    EXPECT_EQ(def.codes[1].code, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(def.reactCodes.size(), 2u);
    EXPECT_EQ(def.reactCodes[1].buttonId, 2);
    EXPECT_EQ(def.reactCodes[1].patterns, 4);
    EXPECT_EQ(def.reactCodes[1].defaultPattern, 3);
    EXPECT_TRUE(log_.problems().empty());
}

TEST_F(ModuleDefinitions, InteractiveButtonsGetOneInRangeDistancePerPanel) {
    const GimicInteractiveButtonDef def = DefGimicInteractiveButtons::find(1, 3);
    ASSERT_EQ(def.panels.size(), 2u);
    EXPECT_EQ(def.panels[1].patterns, 3);  // "patterns" inside a panel: its number of states
    EXPECT_EQ(def.panels[1].defaultPattern, 2);
    ASSERT_EQ(def.patterns.size(), 1u);  // "patterns" at the top: the accepted patterns
    EXPECT_EQ(def.patterns[0].pattern, (std::vector<int>{1, 2}));
    ASSERT_EQ(def.buttons.size(), 3u);
    // The distance at index i belongs to the panel at index i, so this button moves the first
    // panel by 1 and the second by 2.
    EXPECT_EQ(def.buttons[0].panelChangeDistance, (std::vector<int>{1, 2}));
    // The file gives this button the single distance 5. It is brought into the range 0 to 2 as 2,
    // and the second panel, which has none, gets 0.
    EXPECT_EQ(def.buttons[1].panelChangeDistance, (std::vector<int>{2, 0}));
    // Three distances are given for two panels; the third is dropped.
    EXPECT_EQ(def.buttons[2].panelChangeDistance, (std::vector<int>{0, 1}));
    EXPECT_TRUE(log_.warned({"gimic_interactive_buttons_1.plist", "buttons[1].panelChangeDistance", "1 distances for 2",
                        "missing ones are 0"}));
    EXPECT_TRUE(log_.warned({"buttons[1].panelChangeDistance[0]", "5 is outside 0 to 2", "taken as 2"}));
    EXPECT_TRUE(log_.warned({"buttons[2].panelChangeDistance", "3 distances for 2", "extra ones are ignored"}));
    // Two warnings for the second button, one for its count and one for its range, and one for the
    // third button.
    EXPECT_EQ(log_.problems().size(), 3u);
}

TEST_F(ModuleDefinitions, SlidingTilePuzzle) {
    const GimicPazzleTileDef def = DefGimicPazzleTile::find(1, 4);
    EXPECT_EQ(def.SE, "se_slide.mp3");
    EXPECT_EQ(def.cancelEventId, 70);
    ASSERT_EQ(def.areas.size(), 4u);
    // Areas are parsed into rectangles, x 60, y 20 and 40 by 40, whereas the reactRects of an
    // accessible image stay text.
    EXPECT_EQ(def.areas[1], engine::Rect(60, 20, 40, 40));
    // One piece per area, in the same order: four pieces for four areas.
    EXPECT_EQ(def.pieces, (std::vector<unsigned int>{1, 2, 3, 0}));
    ASSERT_EQ(def.patterns.size(), 1u);
    EXPECT_EQ(def.patterns[0].pattern, (std::vector<int>{2, 1, 3, 0}));
    EXPECT_TRUE(log_.problems().empty());
}

TEST_F(ModuleDefinitions, SlidingTilePiecesAreFittedToThePlaces) {
    const GimicPazzleTileDef def = DefGimicPazzleTile::find(1, 5);
    EXPECT_EQ(def.areas.size(), 3u);
    // The fourth piece has no area and is dropped. The -2 becomes 0, since in this unsigned list
    // it would otherwise turn into 4294967294, and 3 keeps its place.
    EXPECT_EQ(def.pieces, (std::vector<unsigned int>{1, 0, 3}));
    // The [1] is the record's place in the file, not its gimicId, which is 5.
    EXPECT_TRUE(log_.warned({"gimic_pazzle_tile_1.plist", "[1].pieces", "4 pieces for 3 areas"}));
    EXPECT_TRUE(log_.warned({"gimic_pazzle_tile_1.plist", "[1].pieces[1]", "-2 is not a piece id"}));
}

TEST_F(ModuleDefinitions, ShopRowsInOrder) {
    const ShopDef def = DefShop::find(1, 1);
    EXPECT_EQ(def.cancelEventId, 80);
    ASSERT_EQ(def.options.size(), 2u);
    EXPECT_EQ(def.options[0].optionId, 1);
    EXPECT_EQ(def.options[0].label, "药草");
    EXPECT_EQ(def.options[0].price, "100");  // an integer in the file
    EXPECT_EQ(def.options[0].size, 20);
    // Prices are text, so a row can carry its currency with the amount; a plain integer is turned
    // into its digits.
    EXPECT_EQ(def.options[1].price, "500金");
    EXPECT_EQ(def.options[1].eventId, 82);
    EXPECT_TRUE(log_.problems().empty());
}

TEST_F(ModuleDefinitions, MessagesByNumber) {
    EXPECT_EQ(DefMessage::find(1, 1).lines, (std::vector<std::string>{"一二三", "四五"}));
    // A message without lines still counts as found: its id is 3, not the -1 of a missing one.
    const MessageDef empty = DefMessage::find(1, 3);
    EXPECT_EQ(empty.messageId, 3);
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_TRUE(log_.problems().empty());

    // Characters are expected to take three bytes each, as the Chinese ones do in UTF-8: "四五" is 6
    // bytes. The 2 bytes of "ab" do not divide by three, so they are reported, but the line is
    // kept.
    EXPECT_EQ(DefMessage::find(1, 2).lines, (std::vector<std::string>{"ab"}));
    EXPECT_TRUE(log_.warned({"message_1.plist", "2[0]", "2 bytes", "three-byte characters"}));
}

TEST_F(ModuleDefinitions, MessageZeroIsNoMessageAndNotReported) {
    // Number 0 stands for no message, so it gives the same -1 as an unknown number but stays out
    // of the log.
    EXPECT_EQ(DefMessage::find(1, 0).messageId, -1);
    EXPECT_TRUE(log_.problems().empty());
}

TEST_F(ModuleDefinitions, AnIdThatIsNotDefinedGivesMinusOneAndIsReported) {
    struct Case {
        const char* name;
        // A function, so that the lookup runs inside the loop after the log is cleared and its
        // warning belongs to its own case. It also hides that each kind names its id field
        // differently.
        std::function<int()> lookUp;  // the id of the record found
        std::vector<std::string> warning;
    };
    // The accessible image is checked by its imageId, which is -1 as well in a fresh record. Group
    // 97 has no files, and that ends the same way as an unknown id: -1 and a warning naming file,
    // group and id.
    const Case cases[] = {
        {"confirm", [] { return DefConfirm::find(1, 99).confirmId; }, {"confirm_1.plist (group 1)", "confirmId 99"}},
        {"animation", [] { return DefAnimationImage::find(1, 99).animationId; },
         {"animation_image_1.plist (group 1)", "animationId 99"}},
        {"accessible", [] { return DefAccessibleImage::find(1, 99).imageId; },
         {"accessible_image_1.plist (group 1)", "accessibleId 99"}},
        {"button order", [] { return DefGimicButtonOrder::find(1, 99).gimicId; },
         {"gimic_button_order_1.plist (group 1)", "gimicId 99"}},
        {"code break", [] { return DefGimicCodeBreak::find(1, 99).gimicId; },
         {"gimic_code_break_1.plist (group 1)", "gimicId 99"}},
        {"interactive", [] { return DefGimicInteractiveButtons::find(1, 99).gimicId; },
         {"gimic_interactive_buttons_1.plist (group 1)", "gimicId 99"}},
        {"pazzle", [] { return DefGimicPazzleTile::find(1, 99).gimicId; },
         {"gimic_pazzle_tile_1.plist (group 1)", "gimicId 99"}},
        {"shop", [] { return DefShop::find(1, 99).shopId; }, {"shop_1.plist (group 1)", "shopId 99"}},
        {"message", [] { return DefMessage::find(1, 99).messageId; }, {"message_1.plist (group 1)", "message 99"}},
        {"no file", [] { return DefShop::find(97, 1).shopId; }, {"shop_97.plist (group 97)", "shopId 1"}},
        {"no message file", [] { return DefMessage::find(97, 1).messageId; },
         {"message_97.plist (group 97)", "message 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.clear();
        EXPECT_EQ(c.lookUp(), -1);
        EXPECT_TRUE(log_.warned(c.warning));
    }
}
