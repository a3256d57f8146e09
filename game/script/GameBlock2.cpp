/*
 * Builds the scripts of floor two's hall as queues of steps and starts them. The handlers first
 * read the story flags, the selected item and who is controlled, then append messages, moves,
 * items and new flags, so the branch is fixed before the first step plays. Winning in
 * launchVanguardFailure() raises flag 10, which keeps the guard from marching again and lets the
 * companion walk in to open the gate, raising flag 2. load() rebuilds the room's objects from the
 * same flags, so a lasting change to an object needs a line there too. The block's own four steps
 * reach the floor through getStepTable().
 */
#include "game/script/GameBlock2.h"

#include "engine/core/CreateWithInit.h"
#include "game/app/GameEventFloorDelegate.h"
#include "game/app/ResponderId.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"
#include "game/platform/OSHandler.h"
#include "game/script/FloorTwoScript.h"
#include "game/script/GameEventOpcode.h"

namespace Qv {

namespace {

void startVanguard(GameFloor2& floor, const GameEventSequence& step) { floor.startVanguard(step.target); }
void stopVanguard(GameFloor2& floor, const GameEventSequence&) { floor.stopVanguard(); }
void switchCharacter(GameFloor2& floor, const GameEventSequence& step) { floor.switchCharacter(step.target); }
void hideWipe(GameFloor2& floor, const GameEventSequence&) { floor.hideWipe(); }

constexpr int guard = 1;
constexpr int companion = 12;
// The drink gives item 7 back three times; the third time the hero wanders off.
constexpr int drinksBeforeWalk = 3;
// Failures with item 22 that hurt the guard a little more each time.
constexpr int airGunHits = 3;
// On an Apple phone or tablet every fifth failure shows a video instead.
constexpr int videoEvery = 5;

bool flag(unsigned int n) { return FloorTwoScript::flag(2, n); }

}  // namespace

GameBlock2* GameBlock2::create() { return engine::createWithInit<GameBlock2>(); }

bool GameBlock2::init() {
    blockId = 2;
    return true;
}

// Without a floor delegate the answer is false, so the scripts then take the hero's branches.
bool GameBlock2::companionControlled() {
    return floorDelegate != nullptr && floorDelegate->getCurrentHeroObjectId() == companion;
}

// The shared part of the event is appended first, then the case adds its own steps, and
// executeLaunchedEvent() follows whatever the case did. Cases with several stages test the latest
// flag first, because earlier flags stay set as the story goes on.
void GameBlock2::launch(int eventId) {
    pushSharedEvent(eventId);
    const int selected = getSelectedItemId();
    switch (eventId) {
    case 2:  // the gate of the upper room
        // Item 21 comes from the hook of event 37 and works only while the companion is
        // controlled. With the hero in control the same item gives message 38, and without it the
        // answer is message 4.
        if (selected == 21 && companionControlled()) {
            // Flag 2 marks the floor as won: it picks the music in launchOpeningEvent(), silences
            // the hole of event 8, turns event 37 into the reward, and is what block 3 reads as
            // cleared.
            pushFlag(2);
            pushTurn(21, 1);
            pushWalk(21);
            pushRemoveItem(21);
            pushMessage(39);
            pushWait(0.5f);
            pushRemoveObject(2);
            pushSE(6);
            pushWait(0.5f);
            pushMessage(64);
            pushWait(0.1f);
            pushMoveTo(companion, {4, 4});
            pushTurn(companion, 3);
            pushMoveTo(0, {5, 4});
            pushTurn(0, 4);
            pushWait(0.1f);
            pushBGMStop();
            pushSE(8);
            pushSpecificEffect(1, 0);
            pushSpecificEffect(1, companion);
            pushWait(5);
            pushAchievement("clear_2", 100);
            pushBGMPlay(7);
            pushWalk(0);
            pushWalk(companion);
            pushMessage(62);
            pushTurn(companion, 1);
            pushWalk(companion);
            pushSwitchCharacter(0);
            pushAddParty(companion);
        } else {
            pushMessage(selected == 21 ? 38 : 4);
        }
        pushResponder(1);
        break;
    case 3:  // the bed
        pushMessage(5);
        // Three stages: the first touch gives item 10 and raises flag 8, the next needs item 11 or
        // 20 selected and gives item 12 with flag 9, and later ones give no more items.
        if (flag(9)) {
            pushMessage(37);
            if (!flag(10)) {  // hiding under the blanket while the guard is up
                pushChangeObjectZOrder(0, 0);
                pushWait(1);
                pushMessage(72);
                pushWait(0.5f);
                pushChangeObjectZOrder(0, 600);
                pushWait(0.5f);
                pushMessage(73);
                pushAchievement("floor2_bed", 100);
            }
        } else if (flag(8)) {
            if (selected == 11 || selected == 20) {
                pushMessage(selected == 11 ? 34 : 49);
                pushSimpleImage(16);
                pushMessage(35);
                pushAddItem(12);
                pushFlag(9);
                pushMessage(36);
            } else {
                pushMessage(6);
            }
        } else {
            pushMessage(31);
            pushSimpleImage(14);
            pushMessage(32);
            pushAddItem(10);
            pushFlag(8);
            pushMessage(33);
        }
        pushResponder(1);
        break;
    case 4:  // the cupboard
        pushMessage(7);
        if (!flag(3)) {
            pushSimpleImage(10);
            pushAddItem(7);
            pushFlag(3);
            pushMessage(8);
        } else {
            pushMessage(9);
        }
        pushResponder(1);
        break;
    case 5:  // the picture on the wall
        pushMessage(10);
        pushShowModule(5, 1);
        break;
    case 6:  // the flower pot
        // Item 14 from block 3's chest of drawers changes the pot's frame and raises flag 11.
        // Touching it again gives item 11 and raises flag 12, and from then on it is empty.
        if (flag(12)) {
            pushMessage(14);
            pushMessage(9);
        } else if (flag(11)) {
            pushMessage(14);
            pushSimpleImage(15);
            pushMessage(47);
            pushAddItem(11);
            pushFlag(12);
            pushMessage(48);
        } else if (selected == 14) {
            pushFlag(11);
            pushRemoveItem(14);
            pushMessage(15);
            pushWait(0.5f);
            pushChangeObjectFrame(8, 2);
            pushSE(6);
            pushWait(0.5f);
            pushMessage(40);
        } else {
            pushMessage(14);
            pushMessage(41);
        }
        pushResponder(1);
        break;
    case 7:  // the locked drawer
        pushMessage(16);
        // Solving the lock only raises flag 13 in event 36. Item 22 is handed over at the next
        // touch, and flag 14 keeps it from being given twice.
        if (flag(14)) {
            pushMessage(9);
            pushResponder(1);
        } else if (flag(13)) {
            pushSimpleImage(27);
            pushMessage(43);
            pushAddItem(22);
            pushFlag(14);
            pushMessage(44);
            pushResponder(1);
        } else {
            pushMessage(17);
            pushShowModule(9, 1);
        }
        break;
    case 8:  // the hole in the wall
        if (flag(2)) break;
        // Flag 6 makes the first touch a look only, and control passes to the companion from the
        // second one. After the guard is beaten, flag 10 lets even a first touch through.
        if (flag(10)) {
            pushMessage(54);
            pushResponder(1);
            pushSwitchCharacter(companion);
            pushTransfer({9, 8});
        } else if (flag(6)) {
            pushSwitchCharacter(companion);
            pushTransfer({9, 8});
        } else {
            pushMessage(18);
            pushWait(0.5f);
            pushMessage(19);
            pushWait(0.5f);
            pushMessage(29);
            pushFlag(6);
            pushResponder(1);
        }
        break;
    case 9:  // the lamp
        if (companionControlled()) {
            pushTurn(0, 1);
            pushWalk(0);
            pushJump(0, 40);
            pushWait(0.4f);
            pushJump(0, 40);
            pushWait(0.5f);
            pushMessage(55);
        } else {
            pushMessage(20);
            // The lamp needs two touches by the hero: the first changes its frame and raises flag
            // 4, the second gives item 8, which block 3's event 25 needs for the door halves.
            if (flag(5)) {
                pushMessage(23);
            } else if (flag(4)) {
                pushSimpleImage(12);
                pushMessage(21);
                pushAddItem(8);
                pushFlag(5);
                pushMessage(22);
            } else {
                pushWait(0.5f);
                pushChangeObjectFrame(11, 2);
                pushSE(6);
                pushWait(0.5f);
                pushMessage(24);
                pushFlag(4);
            }
        }
        pushResponder(1);
        break;
    case 10:  // the picture closed
        pushHideModule(5);
        pushResponder(1);
        break;
    case 12:
        pushMessage(11);
        pushResponder(5);
        break;
    case 13:
        pushMessage(12);
        pushResponder(5);
        break;
    case 35:  // the drawer's lock closed
        pushHideModule(9);
        pushResponder(1);
        break;
    case 36:  // the drawer's lock solved
        pushWait(0.5f);
        pushHideModule(9);
        pushChangeObjectFrame(9, 2);
        pushSE(6);
        pushWait(0.5f);
        pushMessage(42);
        pushFlag(13);
        pushResponder(1);
        break;
    case 37:  // the key on the hook, later the reward
        // The order of the tests matters: flag 17 stays set after the key is taken, so testing it
        // before flag 2 would hide the 100 gold. Flag 18 makes the gold a single payment.
        if (flag(18)) {
            pushMessage(61);
        } else if (flag(2)) {
            pushMessage(59);
            pushAddGoldBy(100);
            pushMessage(60);
            pushFlag(18);
        } else if (flag(17)) {
            pushMessage(58);
        } else {
            pushMessage(56);
            pushSimpleImage(26);
            pushMessage(57);
            pushAddItem(21);
            pushFlag(17);
        }
        pushResponder(1);
        break;
    case 38:
        pushMessage(63);
        pushResponder(1);
        break;
    case 39:
    case 40:
        pushMessage(eventId == 39 ? 68 : 69);
        if (FloorTwoScript::hasSeenGoodEnding()) pushMessage(eventId == 39 ? 70 : 71);
        pushResponder(1);
        break;
    default:
        break;
    }
    executeLaunchedEvent();
}

void GameBlock2::launchItemDetailEvent(int eventId) {
    // The thousands of the event id are the item number, so 12000 to 12999 all concern item 12.
    // Ids 0 to 999 go to the base class.
    const int n = eventId / 1000;
    if (n == 0) return GameBlockAbstract::launchItemDetailEvent(eventId);
    const int selected = getSelectedItemId();
    const bool byCompanion = companionControlled();
    switch (n) {
    case 11:
        // Items 11 and 15 combine from either side, whichever is open and whichever is selected;
        // 13 and 18 pair up in the same way.
        if (selected == 15) FloorTwoScript::pushCombinationA();
        else FloorTwoScript::pushDetailMessage(409);
        break;
    case 12:
        // Here it is the hero who finds the crane, in block 3 the companion. Both scenes raise
        // flag 16 of block 2, so item 17 comes out of item 12 once.
        if (byCompanion) FloorTwoScript::pushDetailMessage(432);
        else if (flag(16)) FloorTwoScript::pushDetailMessage(410);
        else pushCraneScene();
        break;
    case 13:
        if (selected == 18) FloorTwoScript::pushCombinationB();
        else pushDrink();
        break;
    case 15:
        if (selected == 11) FloorTwoScript::pushCombinationA();
        else FloorTwoScript::pushDetailMessage(413);
        break;
    case 16:
        if (byCompanion) FloorTwoScript::pushDetailMessage(436);
        else if (selected == 10) FloorTwoScript::pushCombinationC(453, 454, 455);
        else FloorTwoScript::pushDetailMessage(414);
        break;
    case 18:
        if (selected == 13) FloorTwoScript::pushCombinationB();
        else FloorTwoScript::pushDetailMessage(416);
        break;
    case 22:
        if (selected == 19) FloorTwoScript::pushCombinationD();
        else FloorTwoScript::pushDetailMessage(420);
        break;
    default:
        FloorTwoScript::pushDetailRow({{1, 401, 423},  {2, 403, 425},  {3, 400, 423},  {4, 402, 424},
                                       {5, 404, 426},  {6, 405, 427},  {7, 406, 0},    {8, 407, 0},
                                       {10, 408, 430}, {14, 412, 0},   {17, 415, 0},   {19, 417, 0},
                                       {20, 418, 0},   {21, 419, 0},   {23, 421, 0},   {24, 437, 0},
                                       {48, 448, 0}},
                                      n, byCompanion);
        break;
    }
    executeSequenceIfAny();
}

void GameBlock2::pushCraneScene() {
    pushMessage(461);
    pushHideModule(5);
    pushWait(0.5f);
    pushJump(0, 60);
    pushWait(0.5f);
    pushMessage(462);
    pushWait(0.5f);
    pushSE(3);
    pushWait(0.5f);
    pushMessage(463);
    pushSE(2);
    pushWait(1);
    pushMessage(464);
    pushSimpleImage(38);
    pushMessage(465);
    pushAddItem(17);
    pushFlag(16);
    pushMessage(466);
    pushResponder(1);
}

void GameBlock2::pushDrink() {
    // Drinks one to three raise the count to 1, 2 and 3. A fourth finds 3 >= 3, shows message 469
    // and skips the exchange of items.
    if (drunkCount >= drinksBeforeWalk) {
        FloorTwoScript::pushDetailMessage(469);
        return;
    }
    ++drunkCount;
    pushHideModule(5);
    pushMessage(411);
    pushAddItem(7);
    // Block 3's vase may fill the cup again.
    ModelPlayerFlag::deFlag(static_cast<unsigned int>(ModelPlayer::find().id), 3, 1);
    pushRemoveItem(13);
    if (drunkCount == drinksBeforeWalk) {
        pushMessage(467);
        pushMoveTo(0, {8, 4});
        pushTurn(0, 3);
        pushWalk(0);
        pushMessage(468);
        pushAchievement("floor2_water", 100);
    }
    pushResponder(1);
}

void GameBlock2::launchOpeningEvent() {
    // Until flag 10 is raised the guard starts marching whenever this opening plays. Message 2 is
    // left out after the first time, because flag 1 is set below.
    if (!flag(10)) {
        pushMessage(1);
        pushWait(0.5f);
        pushStartVanguard(guard);
        pushWait(0.5f);
        if (!flag(1)) {
            pushMessage(2);
            pushWait(0.5f);
        }
        pushMessage(3);
        pushWait(0.5f);
        pushResponder(1);
    }
    if (!flag(1)) pushFlag(1);
    pushBGMPlay(flag(2) ? 7 : 6);
    executeSequenceIfAny();
}

void GameBlock2::launchOnTransfered() {
    // After the guard's defeat the companion may walk in freely. The march is stopped before the
    // guard is moved, so that the scripted walk has it to itself.
    if (companionControlled() && !flag(10)) {
        pushHideWipe();
        pushStopVanguard();
        pushWait(1);
        pushMoveTo(guard, {7, 8});
        pushTurn(guard, 3);
        pushWalk(guard);
        pushJump(guard, 40);
        pushWait(0.5f);
        pushJump(guard, 40);
        pushWait(0.5f);
        pushMessage(26);
        pushWait(0.5f);
        pushAdVideo();
        pushWait(0.1f);
        pushChangeFloor(2);
    }
    executeSequenceIfAny();
}

// The selected item is read before the first step, so what counts is the selection at the moment
// of being seen. Item 23 lets play go on in this room; the other branch ends in
// pushChangeFloor(2).
void GameBlock2::launchVanguardFailure() {
    const int selected = getSelectedItemId();
    pushStopVanguard();
    pushWait(0.1f);
    pushMoveTo(guard, {5, 8});
    pushTurn(guard, 2);
    pushWalk(guard);
    pushJump(guard, 40);
    pushWait(0.4f);
    pushJump(guard, 40);
    pushWait(0.5f);
    pushMessage(27);
    pushWait(0.5f);
    // Both outcomes begin with the hero stepping up to the bars and the guard facing it.
    auto faceEachOther = [] {
        pushMoveTo(0, {5, 5});
        pushTurn(0, 1);
        pushWalk(0);
        pushMoveTo(guard, {5, 8});
        pushTurn(guard, 2);
        pushWalk(guard);
        pushWait(0.1f);
    };
    if (selected == 23) {
        faceEachOther();
        // Raised early in the scene. From this step on load() removes the guard and puts object 25
        // in its place, the same exchange the scene makes below.
        pushFlag(10);
        pushRemoveItem(23);
        pushMessage(51);
        pushWait(0.5f);
        pushMessage(52);
        pushWait(0.5f);
        pushSE(4);
        pushWait(0.5f);
        pushMessage(53);
        pushWait(0.5f);
        pushSE(6);
        pushRemoveObject(guard);
        pushAddObject(25);
        pushBGMStop();
        pushSE(8);
        pushSpecificEffect(1, 0);
        pushWait(5);
        pushBGMPlayBack();
        pushWalk(0);
        pushResponder(1);
    } else {
        if (selected == 22) {
            pushAchievement("floor2_airgun", 100);
            faceEachOther();
            pushMessage(50);
            pushWait(0.5f);
            // The counter stops at 3: failures one to three with item 22 find 0, 1 and 2 and raise
            // it, and from the fourth on message 65 and the second achievement are added.
            if (airGunDamage == airGunHits) {
                pushMessage(65);
                pushAchievement("floor2_airgun_3", 100);
                pushWait(0.5f);
            } else {
                ++airGunDamage;
            }
        }
        // The count is tested before it is raised, so on these devices the first failure (0) and
        // the sixth (5) ask for the video, and the ones between ask for three interstitials.
        // Elsewhere the interstitials are always chosen.
        if (OSHandler::getSettings().applePhoneOrTablet && failureCount % videoEvery == 0) {
            pushAdVideo();
        } else {
            pushAdIntersticial();
            pushAdIntersticial();
            pushAdIntersticial();
        }
        ++failureCount;
        pushWait(0.1f);
        pushChangeFloor(2);
    }
    executeSequence();
}

void GameBlock2::load() {
    if (flag(4)) pushChangeObjectFrame(11, 2);
    if (flag(11)) pushChangeObjectFrame(8, 2);
    if (flag(13)) pushChangeObjectFrame(9, 2);
    if (flag(10)) {
        pushRemoveObject(guard);
        pushAddObject(25);
    }
    if (flag(2)) {
        pushRemoveObject(2);
        // Once flag 9 of block 4 is set the companion no longer appears in the hall. Before that
        // it is put at {4, 6} and joined to the party again.
        if (FloorTwoScript::flag(4, 9)) {
            pushRemoveObject(companion);
        } else {
            pushChangeObjectAddress(companion, {4, 6});
            pushAddParty(companion);
            pushChangeObjectPassibility(companion, false);
        }
    }
    executeSequenceIfAny();
}

const GameEventStepTable& GameBlock2::getStepTable() const {
    // Built once, on the first call, from the base table plus these four entries. A new step needs
    // three things that agree: an opcode, a push function that appends it and an entry here.
    static const GameEventStepTable table = GameEventStepTable::base().extendedWith({
        {GameEventOpcode::block2StartVanguard, onFloorTwo<&startVanguard>()},
        {GameEventOpcode::block2StopVanguard, onFloorTwo<&stopVanguard>()},
        {GameEventOpcode::block2SwitchCharacter, onFloorTwo<&switchCharacter>()},
        {GameEventOpcode::block2HideWipe, onFloorTwo<&hideWipe>()},
    });
    return table;
}

void GameBlock2::pushStartVanguard(int objectId) { appendStep(GameEventOpcode::block2StartVanguard).target = objectId; }

void GameBlock2::pushStopVanguard() { appendStep(GameEventOpcode::block2StopVanguard); }

void GameBlock2::pushSwitchCharacter(int objectId) {
    appendStep(GameEventOpcode::block2SwitchCharacter).target = objectId;
}

void GameBlock2::pushHideWipe() { appendStep(GameEventOpcode::block2HideWipe); }

}  // namespace Qv
