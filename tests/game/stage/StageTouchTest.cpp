/*
 * Starts a stage, taps it through the harness and checks which part answers. Two things tell who
 * is listening: the stage's currentResponderId and the dispatcher's listener count, which can
 * change separately. A test starts the stage, acts by a tap, a script launch or a direct stage
 * call, and lets frames pass where the effect needs them. The hero's address, the selected item or
 * the message text then shows where the tap went.
 */
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/InputEvent.h"
#include "game/app/ResponderId.h"
#include "game/floor/GameFloorAbstract.h"
#include "game/hud/StageHeader.h"
#include "game/hud/StageItemList.h"
#include "game/modules/GameEventModuleMessage.h"
#include "game/persistence/ModelPlayer.h"
#include "game/script/GameBlockHandler.h"
#include "tests/support/StageBlock.h"
#include "tests/support/StageFloor.h"
#include "tests/support/StageTest.h"

namespace stagetest {
namespace {

using Qv::ResponderId;

// Counts over the whole dispatcher, not per module, so a listener added anywhere in the stage
// shifts the numbers the tests expect.
size_t listenerCount() { return engine::Director::getInstance().getEventDispatcher().getListenerCount(); }

// The text on the message window's page.
std::string messageText(Stage& stage) {
    // The cast is unchecked: it relies on the message id naming a GameEventModuleMessage.
    auto* message = static_cast<Qv::GameEventModuleMessage*>(stage.getModuleById(ResponderId::message));
    std::string text;
    // Each label holds a piece of the page, so the text is whole only when they are joined in
    // charLabels order.
    for (const engine::Label* label : message->charLabels) text += label->getString();
    return text;
}

TEST_F(StageTest, ResponderIdsNameTheFloorAndTheModulesBuilt) {
    startStage();
    // Ids 0, 15 and 99 lie outside the range in use and must give null. Id 1 is found although its
    // tag is 0, because the floor is compared directly instead of by tag.
    const struct {
        unsigned int id;
        int tag;  // 0: not a child of the stage
        bool found;
    } table[] = {
        {0, 0, false},
        {1, 0, true},
        {2, Stage::tagMessage, true},
        {3, Stage::tagSimpleImage, true},
        {4, Stage::tagSimpleAnimationImage, true},
        {5, Stage::tagAccessibleImage, true},
        {6, Stage::tagConfirm, true},
        {7, Stage::tagGimicInteractiveButtons, true},
        {8, Stage::tagGimicButtonOrder, true},
        {9, Stage::tagGimicCodeBreak, true},
        {10, Stage::tagGimicPazzleTile, true},
        {11, Stage::tagAd, true},
        {12, Stage::tagShop, true},
        {13, Stage::tagSlot, true},
        {14, Stage::tagInstruction, true},
        {15, 0, false},
        {99, 0, false},
    };
    for (const auto& row : table) {
        Qv::Respondable* responder = stage().getResponderById(row.id);
        EXPECT_EQ(responder != nullptr, row.found) << row.id;
        if (row.id == 1) {
            EXPECT_EQ(responder, static_cast<Qv::Respondable*>(&floor()));
        } else if (row.found) {
            // The child comes back as a node, so it is cast across to Respondable before the
            // pointers are compared. A missing child would turn into null and fail against the
            // responder found.
            EXPECT_EQ(responder, dynamic_cast<Qv::Respondable*>(stage().getChildByTag(row.tag))) << row.id;
        }
    }
    // Id 99 is looked up once in the loop, so exactly one warning may name it.
    EXPECT_EQ(warningsWith({"responder id 99", "names no responder"}).size(), 1u);
}

TEST_F(StageTest, AnIdNamingNothingLeavesTheTouchesWhereTheyWere) {
    startStage();
    EXPECT_EQ(stage().currentResponderId, ResponderId::floor);
    EXPECT_EQ(listenerCount(), 3u);

    stage().assignResponder(99);
    EXPECT_EQ(stage().currentResponderId, ResponderId::floor);
    // An unchanged id alone would not prove that the floor still listens; the walk to row 8 does.
    harness->tap(cellCentre({2, 8}));
    settle();
    EXPECT_EQ(heroAddress(), engine::Vec2(2, 8));
}

TEST_F(StageTest, TheFloorTakesTapsOnlyInTheBandBetweenTheBars) {
    // Each band is 350 points high: y runs from 90 to 440 in the 960 frame and from 114 to 464 in
    // the 1136 frame. The area is static, so it is read again after each stage start.
    const struct {
        int frameHeight;
        engine::Rect band;
    } designs[] = {{960, {0, 90, 320, 350}}, {1136, {0, 114, 320, 350}}};
    for (const auto& design : designs) {
        startStage(design.frameHeight);
        EXPECT_EQ(Qv::GameFloorAbstract::respondableArea, design.band) << design.frameHeight;

        // Row 10 of the grid reaches below the band: a tap there is ignored.
        const engine::Vec2 belowBand(cellCentre({2, 10}).x, design.band.getMinY() - 1);
        harness->tap(belowBand);
        // A full second gives a wrongly accepted tap time to move the hero, so the unchanged
        // address means the tap was ignored.
        harness->advance(1);
        EXPECT_EQ(heroAddress(), engine::Vec2(2, 5));

        harness->tap(cellCentre({2, 9}));
        settle();
        EXPECT_EQ(heroAddress(), engine::Vec2(2, 9));
    }
}

TEST_F(StageTest, AWaitSilencesEveryListenerUntilTheScriptGoesOn) {
    giveItems({3});
    startStage();
    // The listeners must be gone as soon as launch returns; no frame is stepped before the count.
    Qv::GameBlockHandler::getEventModuleDelegateReceiver()->launch(StageBlock::eventWait);
    EXPECT_EQ(listenerCount(), 0u);
    EXPECT_EQ(stage().currentResponderId, ResponderId::floor);  // a wait sets no responder

    harness->tap(cellCentre({2, 8}));                          // the floor,
    harness->tap(headerButton(Qv::StageHeader::tagSave));      // the top bar,
    harness->tap(itemCentre(3));                               // the item bar: nobody answers
    // Stops at 0.3 s, inside the wait, so that the taps are judged while it still runs.
    harness->advance(0.3);
    EXPECT_EQ(heroAddress(), engine::Vec2(2, 5));
    EXPECT_FALSE(stage().getModuleById(ResponderId::message)->isShown());
    EXPECT_EQ(stage().getItemList()->getSelectedItemId(), -1);
    EXPECT_EQ(listenerCount(), 0u);

    harness->advance(0.2);  // half a second after the wait began
    EXPECT_EQ(listenerCount(), 3u);
    // An empty sequence shows that the script ran to its end, beyond merely giving the listeners
    // back.
    EXPECT_TRUE(Qv::GameBlockAbstract::eventSequence.empty());
    // The same tap left the selection at -1 during the wait, so only the listeners' return can
    // explain the change.
    harness->tap(itemCentre(3));
    EXPECT_EQ(stage().getItemList()->getSelectedItemId(), 3);
}

TEST_F(StageTest, SaveIsIgnoredWhileAMessageIsOpen) {
    startStage();
    harness->tap(cellCentre({6, 5}));  // the chest: the hero walks up to it and reads message 1
    // Stops at the frame where the message takes the touches. The limit of 60 frames keeps a
    // failed walk from looping forever, and the ASSERT below then ends the test.
    for (int frame = 0; frame < 60 && stage().currentResponderId != ResponderId::message; ++frame) harness->step();
    auto* message = static_cast<Qv::GameEventModuleMessage*>(stage().getModuleById(ResponderId::message));
    ASSERT_EQ(stage().currentResponderId, ResponderId::message);
    EXPECT_EQ(message->group, StageFloor::firstBlock);
    EXPECT_EQ(message->messageId, 1);

    // The window reveals its page at once and keeps it; the top bar's save is not carried out.
    harness->tap(headerButton(Qv::StageHeader::tagSave));
    EXPECT_TRUE(message->isShown());
    EXPECT_EQ(messageText(stage()), "箱子是空的。");
    EXPECT_EQ(stage().currentResponderId, ResponderId::message);
    // The message has to be read and the stage settled before the next save tap can count.
    readMessage();
    settle();

    harness->tap(headerButton(Qv::StageHeader::tagSave));
    EXPECT_EQ(stage().currentResponderId, ResponderId::message);
    // The touches move at once, but the text is compared only after a second, without a tap to
    // reveal the page.
    harness->advance(1);
    EXPECT_EQ(messageText(stage()), "已存档。");
    readMessage();
    settle();
    EXPECT_EQ(stage().currentResponderId, ResponderId::floor);
}

// A module asked to open a definition that does not exist shows nothing; once the script has
// handed it the touches, they go back to the floor instead of locking the game.
TEST_F(StageTest, AModuleThatShowsNothingGivesTheTouchesBackToTheFloor) {
    startStage();
    // Pairs a way of opening a module with the responder that is handed the touches afterwards.
    struct Opening {
        const char* name;
        std::function<void()> open;
        unsigned int responder;
    };
    const Opening openings[] = {
        {"item detail without a definition", [this] { stage().showAccessibleImageAsItem(90); },
         ResponderId::accessibleImage},
        {"tappable image without a definition", [this] { stage().showResponderModule(93, ResponderId::accessibleImage, 99); },
         ResponderId::accessibleImage},
        {"confirmation without a definition", [this] { stage().showResponderModule(94, ResponderId::confirm, 99); },
         ResponderId::confirm},
    };
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.name);
        // The first two cases share a responder id, so without this the second could pass on the
        // log line of the first.
        problems_.clear();
        opening.open();
        // Plays the script's part by handing over the touches after the failed opening; the module
        // has two frames to return them.
        stage().assignResponder(opening.responder);
        harness->step();
        harness->step();
        EXPECT_EQ(stage().currentResponderId, ResponderId::floor);
        EXPECT_TRUE(logged({"responder " + std::to_string(opening.responder), "back to the floor"}));
    }
    // A module that shows something keeps them.
    stage().showResponderModule(94, ResponderId::confirm, 3);
    stage().assignResponder(ResponderId::confirm);
    harness->step();
    EXPECT_EQ(stage().currentResponderId, ResponderId::confirm);
}

TEST_F(StageTest, APuzzleThatCannotOpenGivesTheTouchesBackToTheFloor) {
    startStage();
    for (unsigned int puzzle : {ResponderId::gimicInteractiveButtons, ResponderId::gimicButtonOrder,
                                ResponderId::gimicCodeBreak, ResponderId::gimicPazzleTile}) {
        SCOPED_TRACE(puzzle);
        stage().assignResponder(puzzle);
        // If the puzzle never got the touches, the floor check below would pass without proving
        // anything.
        ASSERT_EQ(stage().currentResponderId, puzzle);
        // No frame is stepped after this call, so the touches must be back before it returns,
        // unlike the two frames allowed to the modules above.
        stage().showResponderModule(static_cast<int>(puzzle), 77);  // the group has no puzzle 77
        EXPECT_EQ(stage().currentResponderId, ResponderId::floor);
        EXPECT_FALSE(stage().getModuleById(puzzle)->isShown());
    }
    // After four failed puzzles in one stage, the floor must still act on a tap.
    harness->tap(cellCentre({2, 8}));
    settle();
    EXPECT_EQ(heroAddress(), engine::Vec2(2, 8));
}

}  // namespace
}  // namespace stagetest
