/*
 * Runs the operations behind script steps on a real stage with its floor, modules, save and sound
 * player, and checks the state they leave. After startStage() a test calls the stage directly or
 * launches an event of the current block, and harness->advance() lets fades and timed notices
 * pass. The stage on the scene, the script list, the current block and the save are shared by the
 * whole game, so an action on one is often checked on another. Where a stage is replaced, stage()
 * and floor() are asked for again after the change.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "game/app/ResponderId.h"
#include "game/cutscenes/Credit.h"
#include "game/floor/GameFloorAbstract.h"
#include "game/hud/StageHeader.h"
#include "game/hud/StageItemList.h"
#include "game/modules/GameEventModuleAccessibleImage.h"
#include "game/modules/GameEventModuleConfirm.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/Sqlite.h"
#include "game/script/GameBlockAbstract.h"
#include "game/script/GameBlockHandler.h"
#include "game/sound/JukeBox.h"
#include "tests/support/StageBlock.h"
#include "tests/support/StageFloor.h"
#include "tests/support/StageTest.h"

namespace stagetest {
namespace {

using Qv::ResponderId;

std::string goldLabel(Stage& stage) {
    // Reads the text on the screen and not the save. The cast is unchecked, so the header's child
    // with this tag has to exist and be a Label.
    return static_cast<engine::Label*>(stage.getHeader()->getChildByTag(Qv::StageHeader::tagLabel))->getString();
}

TEST_F(StageTest, ModulesOpenOnTheCurrentBlocksFilesUnlessAGroupIsNamed) {
    startStage();
    ASSERT_EQ(floor().getCurrentBlockId(), StageFloor::firstBlock);

    // Two operands: the group is the current block, 94 (confirm_94.plist holds question 3).
    stage().showResponderModule(ResponderId::confirm, 3);
    // The cast is unchecked and relies on the id leading to the module of this class.
    auto* confirm = static_cast<Qv::GameEventModuleConfirm*>(stage().getModuleById(ResponderId::confirm));
    EXPECT_TRUE(confirm->isShown());
    EXPECT_EQ(confirm->def.confirmId, 3);
    EXPECT_EQ(confirm->def.affirmative.label, "打开");
    stage().hideResponderModule(ResponderId::confirm);
    EXPECT_FALSE(confirm->isShown());

    // Three operands: group 93 whatever the block (only accessible_image_93.plist holds picture 2).
    stage().showResponderModule(93, ResponderId::accessibleImage, 2);
    auto* picture =
        static_cast<Qv::GameEventModuleAccessibleImage*>(stage().getModuleById(ResponderId::accessibleImage));
    EXPECT_TRUE(picture->isShown());
    EXPECT_EQ(picture->def.accessibleId, 2);
    EXPECT_FALSE(picture->itemMode);

    // A shop the group's file lacks shows nothing, says so, and the floor gets the touches back.
    stage().assignResponder(ResponderId::shop);
    // The touches were given to the shop just before, so finding them with the floor afterwards
    // shows that the failed opening handed them back. Otherwise a window nobody can see would keep
    // them.
    stage().showResponderModule(ResponderId::shop, 1);
    EXPECT_FALSE(stage().getModuleById(ResponderId::shop)->isShown());
    EXPECT_EQ(stage().currentResponderId, ResponderId::floor);
    EXPECT_EQ(warningsWith({"shop_94.plist", "shopId 1"}).size(), 1u);
}

TEST_F(StageTest, ASlotMachineOrShopLeftOpenIsClosedWhenTheFloorGetsTheTouches) {
    startStage();
    // The touches are assigned before the module opens, the same order the scripts use ("R 2",
    // then "show 2 1001").
    stage().assignResponder(ResponderId::slot);
    stage().showResponderModule(ResponderId::slot, 65);
    Qv::GameEventModuleAbstract* slot = stage().getModuleById(ResponderId::slot);
    ASSERT_TRUE(slot->isShown());
    EXPECT_EQ(stage().currentResponderId, ResponderId::slot);

    // A prize event without a script in this block gives the touches straight back.
    stage().assignResponder(ResponderId::floor);
    // No hide step was run: giving the touches to the floor closes the module by itself. Left
    // open, it would cover a floor that already answers taps.
    EXPECT_FALSE(slot->isShown());
    EXPECT_EQ(stage().currentResponderId, ResponderId::floor);
    EXPECT_EQ(warningsWith({"slot machine", "left open"}).size(), 1u);
    stage().assignResponder(ResponderId::floor);
    // The count covers the whole test, so it staying at 1 means that the second assignment added
    // no warning.
    EXPECT_EQ(warningsWith({"left open"}).size(), 1u) << "nothing open, nothing said";
}

TEST_F(StageTest, GoldHasNoLowerBoundAndIsShownAtOnce) {
    startStage();
    stage().addGoldTo(20);
    EXPECT_EQ(goldLabel(stage()), "20 G");
    // 20 - 30 = -10 is saved and shown as it is, without a stop at 0. No frame is run between the
    // change and the checks, so the header is updated within the call.
    stage().addGoldBy(-30);
    EXPECT_EQ(Qv::ModelPlayer::find().gold, -10);
    EXPECT_EQ(goldLabel(stage()), "-10 G");
}

TEST_F(StageTest, TheCreditsOfAnEndingReplaceTheStageAndEmptyTheScript) {
    for (int kind : {1, 2, 3}) {
        // Each kind needs a new stage, since the credits of the round before have taken the place
        // of the last one.
        startStage();
        Qv::GameBlockAbstract::pushWait(1);  // a step left pending
        stage().enterCredit(kind);
        // Checked before any frame is run: the script is emptied by the call itself and not by the
        // end of the fade.
        EXPECT_TRUE(Qv::GameBlockAbstract::eventSequence.empty()) << kind;
        harness->advance(8.1);  // the fade into the credits
        engine::Scene* running = engine::Director::getInstance().getRunningScene();
        ASSERT_NE(running, nullptr);
        ASSERT_FALSE(running->getChildren().empty());
        EXPECT_NE(dynamic_cast<Credit*>(running->getChildren().front()), nullptr) << kind;
        EXPECT_EQ(Credit::type, kind);
    }
}

TEST_F(StageTest, AFloorWithoutItsClassEmptiesTheScriptAndStays) {
    startStage();
    // Kept only for comparing addresses: the same stage after two seconds means that no new one
    // was built.
    Stage* before = &stage();
    Qv::GameBlockAbstract::pushWait(1);  // a step left pending
    stage().changeFloor(77);
    harness->advance(2);
    EXPECT_EQ(&stage(), before);
    EXPECT_TRUE(Qv::GameBlockAbstract::eventSequence.empty());
    EXPECT_EQ(stage().currentResponderId, ResponderId::floor);
    EXPECT_EQ(warningsWith({"floor 77", "not built"}).size(), 1u);
    // A tap that still moves the hero shows that the floor really answers again, beyond
    // currentResponderId having the right value.
    harness->tap(cellCentre({2, 7}));
    settle();
    EXPECT_EQ(heroAddress(), engine::Vec2(2, 7));
}

TEST_F(StageTest, ChangingFloorsBuildsTheNextStageComingFromThisFloor) {
    startStage();
    // The launch does the whole change before it returns: the list is empty and floor() is already
    // the second floor, although the fade has yet to run.
    Qv::GameBlockHandler::getEventModuleDelegateReceiver()->launch(StageBlock::eventChangeFloor);
    EXPECT_TRUE(Qv::GameBlockAbstract::eventSequence.empty());
    EXPECT_EQ(floor().getFloorNumber(), StageFloor::secondFloor);
    EXPECT_EQ(static_cast<StageFloor&>(floor()).cameFrom(), static_cast<unsigned int>(StageFloor::firstFloor));

    harness->advance(1.1);  // the fade
    EXPECT_FALSE(engine::Director::getInstance().isInTransition());
    EXPECT_EQ(stage().currentResponderId, ResponderId::floor);
    EXPECT_EQ(heroAddress(), engine::Vec2(4, 4));
    // The full list is compared, so a block loaded twice, left out or loaded in another order
    // fails here.
    EXPECT_EQ(StageBlock::calls(), (std::vector<std::string>{"load 94", "load 95", "load 96"}));
    // The hero stands at (4,4), and the walk to (4,7) shows that the new stage takes touches once
    // the fade is over.
    harness->tap(cellCentre({4, 7}));
    settle();
    EXPECT_EQ(heroAddress(), engine::Vec2(4, 7));
}

TEST_F(StageTest, ATransferHandsTheScriptToTheNewBlock) {
    startStage();
    Qv::GameBlockHandler::getEventModuleDelegateReceiver()->launch(StageBlock::eventTransfer);
    // Fetched after the launch, because the transfer puts another block in place of the one that
    // started the script.
    Qv::GameBlockAbstract* block = Qv::GameBlockHandler::getEventInstance();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->blockId, static_cast<unsigned int>(StageFloor::secondBlock));
    // All four receivers have to be handed over before the script goes on, since the steps after
    // the transfer act through the new block.
    EXPECT_EQ(block->eventDelegate, static_cast<Qv::GameEventDelegate*>(&stage()));
    EXPECT_EQ(block->floorDelegate, static_cast<Qv::GameEventFloorDelegate*>(&floor()));
    EXPECT_EQ(block->itemDelegate, static_cast<Qv::GameEventItemDelegate*>(stage().getItemList()));
    EXPECT_EQ(block->soundDelegate, static_cast<Qv::GameEventSoundDelegate*>(Qv::JukeBox::getInstance()));
    EXPECT_EQ(Qv::ModelPlayer::find().gold, 5);  // the step after the transfer ran on the new block
    EXPECT_EQ(StageBlock::calls().back(), "arrived 95");
    harness->advance(1);
}

// When saving starts failing the stage tells the player once, in a short banner.
TEST_F(StageTest, AFailingSaveIsToldOnceInABanner) {
    startStage();
    harness->advance(1);
    EXPECT_EQ(stage().getChildByTag(Stage::tagSaveNotice), nullptr);
    // The data folder turns into a file: every later save fails.
    const std::string folder = folder_.string() + "/gone";
    // A plain file now stands where the path expects a folder, so nothing can be created beneath
    // it.
    writeFile(folder, "x");
    engine::FileUtils::getInstance().setWritablePath(folder + "/");
    // Called again so that the database is opened under the new path; the result is not checked,
    // as no database can be opened there.
    Qv::Sqlite::getInstance()->initDbIfNeeded();
    // The first change of the save since the path broke, and the one that brings up the banner.
    stage().addGoldBy(5);
    harness->advance(0.5);
    const engine::Node* banner = stage().getChildByTag(Stage::tagSaveNotice);
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(banner->getChildrenCount(), 1u);
    EXPECT_EQ(dynamic_cast<const engine::Label*>(banner->getChildren().front())->getString(),
              "存档写入失败。\n游戏照常继续，稍后再存。");
    EXPECT_EQ(Qv::ModelPlayer::find().gold, 5) << "play goes on in memory";
    // By now 5.5 seconds have passed since the failing save, and the banner has removed itself.
    harness->advance(5);
    EXPECT_EQ(stage().getChildByTag(Stage::tagSaveNotice), nullptr);
    // A second failing save brings no second banner, yet the gold still counts on in memory: 5 + 5
    // = 10.
    stage().addGoldBy(5);
    harness->advance(1);
    EXPECT_EQ(stage().getChildByTag(Stage::tagSaveNotice), nullptr) << "told once";
    EXPECT_EQ(Qv::ModelPlayer::find().gold, 10);
}

}  // namespace
}  // namespace stagetest
