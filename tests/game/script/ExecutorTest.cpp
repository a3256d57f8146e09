/*
 * Runs scripts of numbered steps and checks which receiver calls they make and where they stop.
 * The static push methods append steps to one shared list, a block's executeSequence works through
 * it from the cursor, and the recorded calls end up in calls_. A step either advances at once or
 * leaves the cursor on itself until the list is resumed. When the last step is done the list is
 * emptied and the cursor returns to 0. Since the list belongs to no single block, tests that run
 * several scripts must begin each with an empty list.
 */
#include <functional>
#include <string>
#include <vector>

#include "ScriptFixture.h"

using Qv::GameBlockAbstract;
using Strings = std::vector<std::string>;

namespace {

// One step pushed, the receiver calls it makes, and whether the list stops after it.
struct OpcodeCase {
    const char* name;
    // Held as a function so that the step is pushed when its case runs and not while the table is
    // built.
    std::function<void()> push;
    // The calls made before the marker's. Flag steps have none, because they write to the save
    // instead of calling a receiver.
    Strings calls;
    bool waits;
};

// Operands of -1 keep this call apart from the table's own case of opcode 218, which uses 26 and
// 1.
const char* const markerCall = "runSpecificEffect -1 -1";
// Put after the step under test: its call in calls_ proves that the list went past that step, and
// its absence that the list waits.
void pushMarker() { GameBlockAbstract::pushSpecificEffect(-1, -1); }

std::vector<OpcodeCase> opcodeCases() {
    using B = GameBlockAbstract;
    return {
        {"1 achievement", [] { B::pushAchievement("clear_1", 100); }, {"achieve clear_1 100"},
         false},
        {"2 responder", [] { B::pushResponder(0); }, {"assignResponder 0"}, false},
        {"3 url", [] { B::pushUrl("http://127.0.0.1/x"); }, {"navigateToUrl http://127.0.0.1/x"},
         false},
        {"4 interstitial", [] { B::pushAdIntersticial(); }, {"showAdIntersticial"}, false},
        {"5 video", [] { B::pushAdVideo(); }, {"showAdVideo"}, true},
        {"7 floor", [] { B::pushChangeFloor(2); }, {"changeFloor 2"}, true},
        {"9 custom message",
         [] {
             // The step is filled in by hand: the type selects opcode 9 and the two lines travel
             // in its lines operand, to be recorded as "one|two".
             Qv::GameEventSequence lines;
             lines.type = 9;
             lines.lines = {engine::Value("one"), engine::Value("two")};
             B::eventSequence.push_back(lines);
         },
         {"showCustomMessage one|two"}, true},
        {"11 module of another block", [] { B::pushShowModule(10, 5, 2); },
         {"assignResponder 5", "showResponderModule 10 5 2"}, false},
        {"11 message of another block", [] { B::pushShowModule(7, 2, 9); },
         {"assignResponder 2", "showResponderModule 7 2 9"}, true},
        {"12 hide", [] { B::pushHideModule(6); }, {"hideResponderModule 6"}, false},
        {"13 item detail", [] { B::pushShowItemDetail(33); },
         {"assignResponder 5", "showAccessibleImageAsItem 33"}, false},
        {"14 wait", [] { B::pushWait(0.5f); }, {"wait 0.5"}, true},
        {"15 effect", [] { B::pushSE(6); }, {"playSE 6"}, false},
        {"16 gold by", [] { B::pushAddGoldBy(-30); }, {"addGoldBy -30"}, false},
        {"17 gold to", [] { B::pushAddGoldTo(500); }, {"addGoldTo 500"}, false},
        {"18 flag", [] { B::pushFlag(1); }, {}, false},
        {"18 flag of a block", [] { B::pushFlag(3, 1); }, {}, false},
        {"19 deflag", [] { B::pushDeflag(1); }, {}, false},
        {"19 deflag of a block", [] { B::pushDeflag(3, 1); }, {}, false},
        {"20 game over", [] { B::pushGameOver(); }, {"enterGameOver"}, true},
        {"21 credit", [] { B::pushCredit(3); }, {"enterCredit 3"}, true},
        {"101 add item", [] { B::pushAddItem(41); }, {"addItem 41"}, false},
        {"102 remove item", [] { B::pushRemoveItem(40); }, {"removeItem 40"}, false},
        {"201 transfer", [] { B::pushTransfer({4, 5}); }, {"transfer (4,5)"}, true},
        {"202 add object", [] { B::pushAddObject(23); }, {"putAdditionalObjectWithObjectId 23"},
         false},
        {"203 remove object", [] { B::pushRemoveObject(23); }, {"removeObjectWithObjectId 23"},
         false},
        {"204 animate object", [] { B::pushAnimateObject(7, {1, 2, 3}, 0.25f, 2); },
         {"animateObjectWithObjectId 7 [1,2,3] 0.25 2"}, false},
        {"205 frame", [] { B::pushChangeObjectFrame(11, 2); },
         {"changeObjectFrameWithObjectId 11 2"}, false},
        {"206 z order", [] { B::pushChangeObjectZOrder(13, 500); },
         {"changeObjectZOrderWithObjectId 13 500"}, false},
        {"207 passability", [] { B::pushChangeObjectPassibility(10, true); },
         {"changeObjectPassibilityWithObjectId 10 true"}, false},
        {"208 address", [] { B::pushChangeObjectAddress(0, {10, 18}); },
         {"changeObjectAddressWithObjectId 0 (10,18)"}, false},
        {"209 add party", [] { B::pushAddParty(16); }, {"addParty 16"}, false},
        {"210 remove party", [] { B::pushRemoveParty(16); }, {"removeParty 16"}, false},
        {"211 move to", [] { B::pushMoveTo(0, {3, 4}); }, {"moveTo 0 (3,4)"}, true},
        {"212 move by", [] { B::pushMoveBy(2, {-1, 2}); }, {"moveBy 2 (-1,2)"}, true},
        {"213 walk", [] { B::pushWalk(0); }, {"walk 0"}, false},
        {"214 turn", [] { B::pushTurn(0, 3); }, {"turn 0 3"}, false},
        {"215 jump", [] { B::pushJump(23, -8); }, {"jump 23 -8"}, false},
        {"216 shake", [] { B::pushShake(0, 10); }, {"shake 0 10"}, false},
        {"217 animate", [] { B::pushAnimate(4, {5, 6}, 0, 0.1f); }, {"animate 4 [5,6] 0 0.1"},
         false},
        {"218 effect", [] { B::pushSpecificEffect(26, 1); }, {"runSpecificEffect 26 1"}, false},
        {"302 music", [] { B::pushBGMPlay(4); }, {"playBGM 4"}, false},
        {"303 music back", [] { B::pushBGMPlayBack(); }, {"playBackBGM"}, false},
        {"306 music stop", [] { B::pushBGMStop(); }, {"stopBGM"}, false},
        {"307 music fade on the stage", [] { B::pushBGMFadeOut(1.5f); }, {"fadeOutBGM stage 1.5"},
         false},
    };
}

}  // namespace

TEST_F(ScriptFixture, EveryOpcodeCallsItsReceiverThenAdvancesOrWaitsAsTheTableSays) {
    GameBlockAbstract* current = block(fixtureBlock);
    for (const OpcodeCase& c : opcodeCases()) {
        SCOPED_TRACE(c.name);
        calls_.clear();
        c.push();
        pushMarker();
        // Taken before the run, because a list that runs to its end is emptied.
        const size_t length = steps().size();

        EXPECT_TRUE(current->executeSequence());
        Strings expected = c.calls;
        if (c.waits) {
            EXPECT_EQ(calls_, expected);
            // The marker is last, at length - 1, so a waiting cursor stands just before it. A move
            // pushes one step: length 2, cursor 0. A message of another block pushes a responder
            // step first: length 3, cursor 1.
            EXPECT_EQ(cursor(), static_cast<int>(length) - 2);
            EXPECT_EQ(steps().size(), length);
            // Stands for the receiver's call-back, which moves the list past the waiting step and
            // on to the marker.
            resume();
        }
        expected.push_back(markerCall);
        EXPECT_EQ(calls_, expected);
        EXPECT_TRUE(steps().empty());
        EXPECT_EQ(cursor(), 0);
        // Keeps a case that failed half-way from leaving its steps to the next one.
        Qv::GameBlockHandler::clearEventSequence();
    }
}

// The opcode is the same for every module, so here the wait depends on the module number in the
// step. Module 6 goes straight on to the marker, while module 3 leaves the marker unrun in the
// list.
TEST_F(ScriptFixture, OnlyTheMessageTheStillImageAndTheAdvertisementPanelAreWaitedFor) {
    GameBlockAbstract* current = block(fixtureBlock);
    for (int type = 2; type <= 14; ++type) {
        SCOPED_TRACE("module " + std::to_string(type));
        calls_.clear();
        GameBlockAbstract::pushShowModule(type, 5);
        pushMarker();
        current->executeSequence();
        const bool waits = type == 2 || type == 3 || type == 11;
        Strings expected = {"assignResponder " + std::to_string(type),
                            "showResponderModule " + std::to_string(type) + " 5"};
        if (!waits) expected.push_back(markerCall);
        EXPECT_EQ(calls_, expected);
        EXPECT_EQ(steps().empty(), !waits);
        // The waiting modules are not resumed here, so their remaining steps have to be removed
        // before the next push.
        Qv::GameBlockHandler::clearEventSequence();
    }
}

TEST_F(ScriptFixture, AnUnknownOpcodeIsLoggedDropsTheListAndGivesTheTouchesToTheFloor) {
    GameBlockAbstract* current = block(fixtureBlock);
    // Numbers that the base table does not hold, among them gaps between known opcodes and 1204,
    // which an extended block adds for itself.
    for (int type : {0, 6, 8, 10, 22, 100, 103, 200, 219, 301, 304, 305, 308, 1201, 1204, 1301}) {
        SCOPED_TRACE("opcode " + std::to_string(type));
        calls_.clear();
        GameBlockAbstract::pushResponder(0);
        appendRaw(type);
        pushMarker();

        current->executeSequence();
        // The second call comes from the error handling, not from a pushed step: responder 1 gets
        // the touches, as otherwise they would stay with responder 0 after the script is dropped.
        // The marker does not run.
        EXPECT_EQ(calls_, (Strings{"assignResponder 0", "assignResponder 1"}));
        EXPECT_TRUE(steps().empty());
        EXPECT_EQ(cursor(), 0);
        EXPECT_TRUE(logged({"block 13", "opcode " + std::to_string(type)}));
    }
}

TEST_F(ScriptFixture, ABlockExecutorAddsItsOwnOpcodeWhereTheBaseExecutorStops) {
    // The block is chosen after the pushes, which works because the list is kept when the current
    // block changes. The executing block's own step table decides what 1204 means.
    const auto run = [this](int id) {
        calls_.clear();
        Qv::GameBlockHandler::clearEventSequence();
        GameBlockAbstract::pushResponder(0);
        appendRaw(ExtendedExecutorBlock::hideWipe);
        GameBlockAbstract::pushResponder(1);
        block(id)->executeSequence();
    };
    run(extendedBlock);
    EXPECT_EQ(calls_, (Strings{"assignResponder 0", "hideWipe", "assignResponder 1"}));
    EXPECT_TRUE(steps().empty());

    run(fixtureBlock);
    // The same two responder calls as above, but the last one is made by the unknown-opcode
    // handling. The pushed responder step is dropped with the list; had it run as well,
    // assignResponder 1 would appear twice.
    EXPECT_EQ(calls_, (Strings{"assignResponder 0", "assignResponder 1"}));
    EXPECT_TRUE(steps().empty());
}

TEST_F(ScriptFixture, CompositePushesAppendTheirStepsInOrder) {
    using B = GameBlockAbstract;
    // The steps are compared without being run. "R" is the responder step that comes before the
    // show. Modules 2, 3 and 11 are waited for, so their hide step runs after the wait; module 6
    // gets no hide and stays open. With three arguments the block id comes first: (10, 5, 2) shows
    // module 5 with id 2 of block 10.
    const struct {
        const char* name;
        std::function<void()> push;
        Strings steps;
    } cases[] = {
        {"message", [] { B::pushMessage(5); }, {"R 2", "show 2 5", "hide 2"}},
        {"still image", [] { B::pushSimpleImage(4); }, {"R 3", "show 3 4", "hide 3"}},
        {"full-screen ad", [] { B::pushAdFullScreen(); }, {"R 11", "show 11 0", "hide 11"}},
        {"module", [] { B::pushShowModule(6, 1); }, {"R 6", "show 6 1"}},
        {"module of a block", [] { B::pushShowModule(10, 5, 2); }, {"R 5", "show 5 2 of 10"}},
        {"item detail", [] { B::pushShowItemDetail(7); }, {"R 5", "detail 5 7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Qv::GameBlockHandler::clearEventSequence();
        c.push();
        EXPECT_EQ(notation(), c.steps);
    }
}

TEST_F(ScriptFixture, PushesSetOnlyTheOperandsOfTheirOpcode) {
    GameBlockAbstract::pushChangeObjectPassibility(10, true);
    GameBlockAbstract::pushFlag(7);
    GameBlockAbstract::pushFlag(3, 8);
    ASSERT_EQ(steps().size(), 3u);

    EXPECT_TRUE(steps()[0].boolValue);
    EXPECT_EQ(steps()[0].target, 10);
    // Operands that an opcode does not use keep their defaults.
    EXPECT_EQ(steps()[0].value, 0);
    // A flag of the running block is carried in value; a flag of a named block goes into values as
    // {block, flag}. The empty values of the first form tell the two apart.
    EXPECT_EQ(steps()[1].value, 7);
    EXPECT_TRUE(steps()[1].values.empty());
    EXPECT_EQ(steps()[2].value, 0);
    EXPECT_EQ(steps()[2].values, (std::vector<int>{3, 8}));
}

TEST_F(ScriptFixture, AStepWhoseReceiverIsMissingIsSkippedWithALogLine) {
    GameBlockAbstract* current = block(fixtureBlock);
    // A null delegate costs only the steps that need it: the jump and the sound are logged and
    // passed over, and the responder step after them still runs.
    current->floorDelegate = nullptr;
    current->soundDelegate = nullptr;
    GameBlockAbstract::pushJump(0, 60);
    GameBlockAbstract::pushSE(3);
    GameBlockAbstract::pushResponder(1);

    current->executeSequence();
    EXPECT_EQ(calls_, Strings{"assignResponder 1"});
    EXPECT_TRUE(steps().empty());
    EXPECT_TRUE(logged({"block 13", "opcode 215", "floor"}));
    EXPECT_TRUE(logged({"block 13", "opcode 15", "sound player"}));
}

TEST_F(ScriptFixture, FinishingTheLastStepEmptiesTheListAndAnEmptyListStaysEmpty) {
    GameBlockAbstract* current = block(fixtureBlock);
    GameBlockAbstract::pushMoveTo(0, {1, 1});
    current->executeSequence();
    current->launchNextEventOrFinish();
    EXPECT_TRUE(steps().empty());
    EXPECT_EQ(cursor(), 0);

    // With nothing left to run, advancing and launching the opening event change nothing, and
    // executeSequence answers false instead of true.
    current->launchNextEventOrFinish();
    current->launchOpeningEvent();
    EXPECT_FALSE(current->executeSequence());
    EXPECT_TRUE(steps().empty());
    EXPECT_EQ(cursor(), 0);
    EXPECT_EQ(calls_, Strings{"moveTo 0 (1,1)"});
}

// The stage ends the script inside the step that leaves it, and the new stage lets the block
// go before that step has returned.
TEST_F(ScriptFixture, AStepThatEndsTheStageReleasesTheRunningBlockSafely) {
    GameBlockAbstract* current = block(fixtureBlock);
    // Ends the frame in which the block was made, so that the release inside the step can destroy
    // it without a further endFrame.
    endFrame();
    stage_.onChangeFloor = [] {
        Qv::GameBlockHandler::clearEventSequence();
        Qv::GameBlockHandler::releaseEventInstance();
    };
    GameBlockAbstract::pushResponder(0);
    GameBlockAbstract::pushChangeFloor(2);
    GameBlockAbstract::pushResponder(1);

    current->executeSequence();
    // The responder step after the floor change is gone with the list, so the executor must not
    // advance to it once the hook has returned. From here on `current` points to a destroyed block
    // and must not be used.
    EXPECT_EQ(calls_, (Strings{"assignResponder 0", "changeFloor 2"}));
    EXPECT_TRUE(steps().empty());
    EXPECT_EQ(cursor(), 0);
    EXPECT_EQ(Qv::GameBlockHandler::getEventInstance(), nullptr);
    EXPECT_EQ(FixtureBlock::destroyed, 1);
}

TEST_F(ScriptFixture, TheSelectedItemComesFromTheItemBar) {
    GameBlockAbstract* current = block(fixtureBlock);
    itemBar_.selectedItemId = 4;
    EXPECT_EQ(current->getSelectedItemId(), 4);
    current->itemDelegate = nullptr;
    // Without an item bar the answer is -1, which stands for no selection.
    EXPECT_EQ(current->getSelectedItemId(), -1);
}
