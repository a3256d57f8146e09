#include <functional>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/nodes/Label.h"
#include "game/app/ResponderId.h"
#include "game/floor/GameFloorAbstract.h"
#include "game/hud/StageHeader.h"
#include "game/hud/StageItemList.h"
#include "game/modules/GameEventModuleAccessibleImage.h"
#include "game/modules/GameEventModuleConfirm.h"
#include "game/persistence/ModelPlayer.h"
#include "game/script/GameBlockAbstract.h"
#include "game/script/GameBlockHandler.h"
#include "game/sound/JukeBox.h"
#include "tests/game/stage/StageBlock.h"
#include "tests/game/stage/StageFloor.h"
#include "tests/game/stage/StageTest.h"

namespace stagetest {
namespace {

using Qv::ResponderId;

std::string goldLabel(Stage& stage) {
    return static_cast<engine::Label*>(stage.getHeader()->getChildByTag(Qv::StageHeader::tagLabel))->getString();
}

TEST_F(StageTest, ModulesOpenOnTheCurrentBlocksFilesUnlessAGroupIsNamed) {
    startStage();
    ASSERT_EQ(floor().getCurrentBlockId(), StageFloor::firstBlock);

    // Two operands: the group is the current block, 94 (confirm_94.plist holds question 3).
    stage().showResponderModule(ResponderId::confirm, 3);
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
    stage().showResponderModule(ResponderId::shop, 1);
    EXPECT_FALSE(stage().getModuleById(ResponderId::shop)->isShown());
    EXPECT_EQ(stage().currentResponderId, ResponderId::floor);
    EXPECT_EQ(warningsWith({"shop_94.plist", "shopId 1"}).size(), 1u);
}

TEST_F(StageTest, ASlotMachineOrShopLeftOpenIsClosedWhenTheFloorGetsTheTouches) {
    startStage();
    stage().assignResponder(ResponderId::slot);
    stage().showResponderModule(ResponderId::slot, 65);
    Qv::GameEventModuleAbstract* slot = stage().getModuleById(ResponderId::slot);
    ASSERT_TRUE(slot->isShown());
    EXPECT_EQ(stage().currentResponderId, ResponderId::slot);

    // A prize event without a script in this block gives the touches straight back.
    stage().assignResponder(ResponderId::floor);
    EXPECT_FALSE(slot->isShown());
    EXPECT_EQ(stage().currentResponderId, ResponderId::floor);
    EXPECT_EQ(warningsWith({"slot machine", "left open"}).size(), 1u);
    stage().assignResponder(ResponderId::floor);
    EXPECT_EQ(warningsWith({"left open"}).size(), 1u) << "nothing open, nothing said";
}

TEST_F(StageTest, GoldHasNoLowerBoundAndIsShownAtOnce) {
    startStage();
    stage().addGoldTo(20);
    EXPECT_EQ(goldLabel(stage()), "20 G");
    stage().addGoldBy(-30);
    EXPECT_EQ(Qv::ModelPlayer::find().gold, -10);
    EXPECT_EQ(goldLabel(stage()), "-10 G");
}

TEST_F(StageTest, AWayOutToASceneNotBuiltEmptiesTheScriptAndStays) {
    const struct {
        const char* scene;
        std::function<void()> leave;
    } ways[] = {
        {"Credit", [this] { stage().enterCredit(2); }},
    };
    for (const auto& way : ways) {
        startStage();
        Stage* before = &stage();
        Qv::GameBlockAbstract::pushWait(1);  // a step left pending
        stage().assignResponder(ResponderId::message);
        stage().assignResponder(ResponderId::floor);
        way.leave();
        harness->advance(2);
        EXPECT_EQ(&stage(), before) << way.scene;
        EXPECT_TRUE(Qv::GameBlockAbstract::eventSequence.empty()) << way.scene;
        EXPECT_EQ(stage().currentResponderId, ResponderId::floor);
        EXPECT_EQ(warningsWith({way.scene, "not built"}).size(), 1u) << way.scene;
        harness->tap(cellCentre({2, 7}));
        settle();
        EXPECT_EQ(heroAddress(), engine::Vec2(2, 7)) << way.scene;
    }
}

TEST_F(StageTest, ChangingFloorsBuildsTheNextStageComingFromThisFloor) {
    startStage();
    Qv::GameBlockHandler::getEventModuleDelegateReceiver()->launch(StageBlock::eventChangeFloor);
    EXPECT_TRUE(Qv::GameBlockAbstract::eventSequence.empty());
    EXPECT_EQ(floor().getFloorNumber(), StageFloor::secondFloor);
    EXPECT_EQ(static_cast<StageFloor&>(floor()).cameFrom(), static_cast<unsigned int>(StageFloor::firstFloor));

    harness->advance(1.1);  // the fade
    EXPECT_FALSE(engine::Director::getInstance().isInTransition());
    EXPECT_EQ(stage().currentResponderId, ResponderId::floor);
    EXPECT_EQ(heroAddress(), engine::Vec2(4, 4));
    EXPECT_EQ(StageBlock::calls(), (std::vector<std::string>{"load 94", "load 95", "load 96"}));
    harness->tap(cellCentre({4, 7}));
    settle();
    EXPECT_EQ(heroAddress(), engine::Vec2(4, 7));
}

TEST_F(StageTest, ATransferHandsTheScriptToTheNewBlock) {
    startStage();
    Qv::GameBlockHandler::getEventModuleDelegateReceiver()->launch(StageBlock::eventTransfer);
    Qv::GameBlockAbstract* block = Qv::GameBlockHandler::getEventInstance();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->blockId, static_cast<unsigned int>(StageFloor::secondBlock));
    EXPECT_EQ(block->eventDelegate, static_cast<Qv::GameEventDelegate*>(&stage()));
    EXPECT_EQ(block->floorDelegate, static_cast<Qv::GameEventFloorDelegate*>(&floor()));
    EXPECT_EQ(block->itemDelegate, static_cast<Qv::GameEventItemDelegate*>(stage().getItemList()));
    EXPECT_EQ(block->soundDelegate, static_cast<Qv::GameEventSoundDelegate*>(Qv::JukeBox::getInstance()));
    EXPECT_EQ(Qv::ModelPlayer::find().gold, 5);  // the step after the transfer ran on the new block
    EXPECT_EQ(StageBlock::calls().back(), "arrived 95");
    harness->advance(1);
}

}  // namespace
}  // namespace stagetest
