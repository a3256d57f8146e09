/*
 * Checks how the handler owns the one current block and passes module reports on to it. Asking for
 * an id makes that block current, or returns the one in place if the id is the same; asking
 * without an id only looks. The delegate receiver outlives the blocks and looks up the current one
 * for each report, so an answer can arrive after the block that asked has been replaced. The step
 * list is likewise independent of the block and survives a replacement.
 */
#include <string>
#include <vector>

#include "ScriptFixture.h"

using Qv::GameBlockAbstract;
using Qv::GameBlockHandler;
using Strings = std::vector<std::string>;

TEST_F(ScriptFixture, TheHandlerKeepsOneBlockAndReplacesItForAnotherId) {
    GameBlockAbstract* first = GameBlockHandler::getEventInstance(fixtureBlock);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->blockId, 13u);
    EXPECT_EQ(GameBlockHandler::getEventInstance(fixtureBlock), first);
    EXPECT_EQ(GameBlockHandler::getEventInstance(), first);
    EXPECT_EQ(FixtureBlock::made, 1);

    GameBlockAbstract* second = GameBlockHandler::getEventInstance(otherFixtureBlock);
    // The replaced block is destroyed by the end of the frame, so the count is read after it.
    endFrame();
    EXPECT_EQ(second->blockId, 14u);
    EXPECT_EQ(FixtureBlock::made, 2);
    EXPECT_EQ(FixtureBlock::destroyed, 1);
    // Delegates are not carried over from the old block; a new block has to be wired before its
    // steps can reach a receiver.
    EXPECT_EQ(second->eventDelegate, nullptr);
}

TEST_F(ScriptFixture, AReleasedBlockIsGoneAndTheNextOneStartsAfresh) {
    // Event 777 has no case in the fixture block, but launching it raises launchCount to 1, which
    // the new instance must not inherit.
    block(fixtureBlock)->launch(777);
    GameBlockHandler::releaseEventInstance();
    endFrame();
    EXPECT_EQ(GameBlockHandler::getEventInstance(), nullptr);
    EXPECT_EQ(FixtureBlock::destroyed, 1);

    auto* fresh = static_cast<FixtureBlock*>(GameBlockHandler::getEventInstance(fixtureBlock));
    EXPECT_EQ(fresh->launchCount, 0);
}

// Nothing asked of a block without a class may run on the current block.
TEST_F(ScriptFixture, AnIdWithoutABlockClassGivesNoBlockAndLeavesTheCurrentBlockWithALogLine) {
    EXPECT_EQ(GameBlockHandler::getEventInstance(99), nullptr);
    EXPECT_TRUE(logged({"block id 99"}));

    GameBlockAbstract* current = GameBlockHandler::getEventInstance(fixtureBlock);
    EXPECT_EQ(GameBlockHandler::getEventInstance(0), nullptr);
    EXPECT_TRUE(logged({"block id 0"}));
    // Neither call may release the current block when the id has no class.
    GameBlockHandler::replaceEventInstance(99);
    GameBlockHandler::setEventInstance(99);
    EXPECT_EQ(GameBlockHandler::getEventInstance(), current);
}

TEST_F(ScriptFixture, TheReceiverIsOneObjectAndAReportWithoutABlockIsIgnored) {
    GameBlockHandler* receiver = GameBlockHandler::getEventModuleDelegateReceiver();
    EXPECT_EQ(GameBlockHandler::getEventModuleDelegateReceiver(), receiver);
    receiver->launch(5);
    receiver->launchItemDetailEvent(3012);
    receiver->launchAfterMoveTo({1, 1}, 0, 5);
    receiver->launchNextEventOrFinish();
    EXPECT_TRUE(steps().empty());
    EXPECT_TRUE(logged({"no current block", "event 5"}));
}

TEST_F(ScriptFixture, AnAnswerReachesTheBlockThatIsCurrentWhenItArrives) {
    block(fixtureBlock)->launch(FixtureBlock::eventConfirmation);
    EXPECT_EQ(calls_, (Strings{"assignResponder 6", "showResponderModule 6 1"}));
    // Module 6 is not waited for, so the script is already over and the answer comes as a new
    // launch.
    EXPECT_TRUE(steps().empty());

    block(otherFixtureBlock);
    GameBlockHandler* receiver = GameBlockHandler::getEventModuleDelegateReceiver();
    receiver->launch(2008);
    receiver->launchItemDetailEvent(2000);
    // The message in module 2 is waited for; this report lets the list go on to its hide step.
    receiver->launchNextEventOrFinish();
    receiver->launchAfterMoveTo({2, 2}, 0, 777);
    // The item detail event 2000 is absent, as it does not pass through launch. Event 777 is
    // already launched although the move has not been reported finished: its steps queue up behind
    // the move.
    EXPECT_EQ(FixtureBlock::launches, (Strings{"13 5", "14 2008", "14 777"}));
    EXPECT_EQ(calls_, (Strings{"assignResponder 6", "showResponderModule 6 1",
                               "hideResponderModule 5", "assignResponder 1", "assignResponder 2",
                               "showResponderModule 2 402", "hideResponderModule 2",
                               "assignResponder 5", "moveTo 0 (2,2)"}));
}

TEST_F(ScriptFixture, ClearingTheListAtAWaitingStepLeavesNothingToAdvance) {
    GameBlockAbstract::pushMessage(5);
    GameBlockAbstract::pushResponder(1);
    block(fixtureBlock)->executeSequence();
    // The list is responder, show, hide, responder, and it waits at the show step with index 1.
    EXPECT_EQ(cursor(), 1);

    GameBlockHandler::clearEventSequence();
    EXPECT_TRUE(steps().empty());
    EXPECT_EQ(cursor(), 0);
    resume();
    EXPECT_EQ(calls_, (Strings{"assignResponder 2", "showResponderModule 2 5"}));
    EXPECT_TRUE(steps().empty());
}

TEST_F(ScriptFixture, FlagStepsWriteTheFlagWordsOfTheSave) {
    const auto word = [this](unsigned int blockId) {
        return Qv::ModelPlayerFlag::find(playerId_, blockId).flag;
    };
    block(fixtureBlock)->launch(FixtureBlock::eventSetOwnFlag);
    // Flag n is bit n of the block's word, so flag 7 reads as 1 << 7 = 128.
    EXPECT_EQ(word(13), 1u << 7);
    block(fixtureBlock)->launch(FixtureBlock::eventSetBlock3Flag);
    EXPECT_EQ(word(3), 1u << 8);
    EXPECT_EQ(word(13), 1u << 7);
    block(otherFixtureBlock)->launch(FixtureBlock::eventSetBlock3Flag);
    // Block 14 ran the script, but the step names block 3, so the runner's own word stays 0.
    EXPECT_EQ(word(14), 0u);

    block(fixtureBlock)->launch(FixtureBlock::eventClearFlags);
    EXPECT_EQ(word(13), 0u);
    EXPECT_EQ(word(3), 0u);
}

// The floor walks the hero into block 14's area during block 13's script; the stage makes
// block 14 current and wires it before the transfer's call-back lets the list go on.
TEST_F(ScriptFixture, AScriptGoesOnUnderTheNewBlockAfterATransfer) {
    block(fixtureBlock)->launch(FixtureBlock::eventTransfer);
    EXPECT_EQ(calls_, Strings{"transfer (4,5)"});

    block(otherFixtureBlock);
    endFrame();
    EXPECT_EQ(FixtureBlock::destroyed, 1);
    resume();

    EXPECT_EQ(calls_, (Strings{"transfer (4,5)", "assignResponder 1"}));
    EXPECT_TRUE(steps().empty());
    // The flag step names no block, so it goes to the block that is current when the step runs,
    // here 14, and not to block 13, which pushed it.
    EXPECT_TRUE(Qv::ModelPlayerFlag::isFlaged(playerId_, 14, 4));
    EXPECT_FALSE(Qv::ModelPlayerFlag::isFlaged(playerId_, 13, 4));
}
