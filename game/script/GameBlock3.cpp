/*
 * Builds the scripts of the room beyond the hall's wall, which the companion explores while the
 * hero is shut in. launch() reads this block's flags, the selected item and flag 2 of block 2;
 * once that one is set, many objects answer with later messages instead of their puzzles. The two
 * rooms feed each other: items found here are used in the hall and the other way round. The
 * fairy's event calls launchHint(), which draws one message from hintCandidates(), a list worked
 * out from both blocks' flags and the items held. load() repeats lasting changes on entry.
 */
#include "game/script/GameBlock3.h"

#include <cstdlib>

#include "engine/core/CreateWithInit.h"
#include "game/app/GameEventFloorDelegate.h"
#include "game/floor/GameFloor2.h"
#include "game/script/FloorTwoScript.h"
#include "game/script/GameEventOpcode.h"

namespace Qv {

namespace {

void switchCharacter(GameFloor2& floor, const GameEventSequence& step) { floor.switchCharacter(step.target); }

constexpr int companion = 12;
constexpr int fairy = 21;
// After this many hints the fairy has a word of her own once floor two is cleared.
constexpr int hintsBeforeChat = 9;

bool flag(unsigned int n) { return FloorTwoScript::flag(3, n); }
bool hallFlag(unsigned int n) { return FloorTwoScript::flag(2, n); }

}  // namespace

GameBlock3* GameBlock3::create() { return engine::createWithInit<GameBlock3>(); }

bool GameBlock3::init() {
    blockId = 3;
    return true;
}

// Gives the object id of whoever is controlled, 12 or 0, so that the moves at the window and the
// painting apply to that character. A null delegate counts as the hero.
int GameBlock3::hero() {
    return floorDelegate != nullptr && floorDelegate->getCurrentHeroObjectId() == companion ? companion : 0;
}

void GameBlock3::launch(int eventId) {
    pushSharedEvent(eventId);
    const int selected = getSelectedItemId();
    const bool cleared = hallFlag(2);
    switch (eventId) {
    case 8:  // the hole in the wall, from this side
        // After the guard is beaten the hole no longer hands control back; the companion keeps it
        // until the hall's gate scene switches to the hero.
        if (hallFlag(10)) break;
        pushSwitchCharacter(0);
        pushTransfer({9, 8});
        break;
    case 15:
    case 16:  // the shelves
        pushMessage(1);
        // With the gate still closed no responder is set here, because event 26 does that when the
        // picture is closed.
        if (cleared) {
            pushMessage(eventId == 15 ? 58 : 37);
            pushResponder(1);
        } else {
            pushShowModule(5, eventId == 15 ? 1 : 2);
        }
        break;
    case 17:  // the window
        pushMoveTo(hero(), {10, 7});
        pushTurn(hero(), 2);
        pushMessage(3);
        pushResponder(1);
        break;
    case 18:  // the painting
        pushMoveTo(hero(), {11, 7});
        pushTurn(hero(), 2);
        pushMessage(1);
        if (cleared) {
            pushMessage(37);
            pushResponder(1);
        } else {
            pushShowModule(5, 3);
        }
        break;
    case 19:  // the chest of drawers
        pushMessage(cleared ? 38 : 14);
        if (!flag(2)) {
            pushWait(0.5f);
            pushChangeObjectFrame(17, 2);
            pushSE(6);
            pushWait(0.5f);
            pushSimpleImage(18);
            pushMessage(15);
            pushAddItem(14);
            pushFlag(2);
            pushMessage(16);
        } else {
            pushMessage(17);
        }
        pushResponder(1);
        break;
    case 20:  // the locked box
        pushMessage(cleared ? 38 : 14);
        if (flag(4)) {
            pushMessage(17);
            pushResponder(1);
        } else if (flag(3)) {
            pushSimpleImage(19);
            pushMessage(19);
            pushAddItem(15);
            pushFlag(4);
            pushMessage(20);
            pushResponder(1);
        } else {
            pushMessage(18);
            pushShowModule(9, 1);
        }
        break;
    case 21:  // the vase of water
        // Item 7 is exchanged for item 13 and flag 1 closes the vase. Drinking item 13 in the hall
        // returns item 7 and clears flag 1, so the round can be made again.
        if (flag(1) || selected != 7) {
            pushMessage(10);
        } else {
            pushMessage(11);
            pushSimpleImage(17);
            pushMessage(12);
            pushRemoveItem(7);
            pushAddItem(13);
            pushFlag(1);
        }
        pushResponder(1);
        break;
    case 22:  // the bird's nest
        // The nest moves on in two exchanges: item 17 raises flag 6, then item 20 gives item 18
        // and raises flag 7. The latest stage is tested first, and the opened gate comes before
        // them all, so an unfinished nest is not continued after that.
        if (cleared) {
            pushMessage(39);
            pushWait(0.5f);
            pushJump(0, 20);
            pushWait(0.5f);
            pushJump(0, 20);
            pushWait(0.5f);
            pushMessage(40);
            pushAchievement("floor3_nest", 100);
        } else if (flag(7)) {
            pushMessage(33);
        } else if (flag(6)) {
            if (selected == 20) {
                pushRemoveItem(20);
                pushMessage(27);
                pushSimpleImage(39);
                pushMessage(28);
                pushAddItem(18);
                pushFlag(7);
                pushMessage(29);
            } else {
                pushMoveTo(companion, {11, 7});
                pushMessage(26);
            }
        } else if (selected == 17) {
            pushRemoveItem(17);
            pushMessage(24);
            pushWait(0.5f);
            pushMessage(25);
            pushMoveTo(companion, {11, 7});
            pushMessage(26);
            pushFlag(6);
        } else {
            pushMessage(23);
        }
        pushResponder(1);
        break;
    case 23:  // the fairy
        if (cleared) {
            pushMessage(50);
            // The test is for more than 9, so the tenth hint is the one that counts. This event
            // raises the counter only before the gate opens, so asking afterwards does not add to
            // it.
            if (hintUsed > hintsBeforeChat) {
                pushWait(0.5f);
                pushJump(0, 60);
                pushWait(0.5f);
                pushMessage(52);
                pushJump(companion, 20);
                pushWait(0.3f);
                pushJump(companion, 20);
                pushWait(0.3f);
                pushMessage(53);
                pushAchievement("floor2_kodora_hint", 100);
            }
            pushMessage(51);
        } else {
            // Raised while the script is being built, ahead of the hint itself. launchHint() only
            // appends its steps, so the fairy's second turn below plays after the hint's last
            // message.
            ++hintUsed;
            pushWait(0.2f);
            pushTurn(fairy, 1);
            pushWalk(fairy);
            launchHint();
            pushWait(0.2f);
            pushTurn(fairy, 2);
            pushWalk(fairy);
        }
        pushResponder(1);
        break;
    case 24:  // the basket
        pushMessage(cleared ? 42 : 21);
        if (!flag(5)) {
            pushSimpleImage(37);
            pushAddItem(16);
            pushFlag(5);
            pushMessage(cleared ? 49 : 22);
        } else {
            pushMessage(17);
        }
        pushResponder(1);
        break;
    case 25:  // the door halves of the way down
        // Item 8 comes from the hall's lamp. Flag 8 is raised at the start of the scene, and
        // load() uses it to remove the fairy and both door halves on later entries.
        if (selected == 8) {
            pushMessage(35);
            pushFlag(8);
            pushRemoveItem(8);
            pushWait(0.5f);
            pushSE(6);
            pushRemoveObject(23);
            pushRemoveObject(24);
            pushWait(0.5f);
            pushMessage(36);
            pushWait(0.5f);
            pushMoveTo(0, {14, 7});
            pushWait(0.01f);
            pushMoveTo(companion, {13, 7});
            pushWait(0.01f);
            pushTurn(0, 4);
            pushTurn(companion, 3);
            pushWalk(0);
            pushWalk(companion);
            pushWait(0.5f);
            pushMessage(43);
            pushWait(0.5f);
            pushMoveTo(0, {14, 9});
            pushMessage(44);
            pushWait(0.5f);
            pushMoveTo(0, {15, 8});
            pushWait(0.01f);
            pushMoveTo(0, {15, 5});
            pushWait(0.5f);
            pushMessage(45);
            pushWait(1);
            pushJump(fairy, 40);
            pushWait(0.3f);
            pushMessage(46);
            for (int item : {1, 3, 4, 24, 10, 16}) pushRemoveItem(item);
            pushMessage(47);
            pushWait(0.5f);
            pushSpecificEffect(4, fairy);
            pushWait(2.5f);
            pushAddObject(26);
            pushMessage(48);
        } else {
            pushMessage(34);
        }
        pushResponder(1);
        break;
    case 26:  // a picture closed
        pushHideModule(5);
        pushResponder(1);
        break;
    case 27:
    case 28:  // the painting's two corners ask a question
        pushMessage(eventId == 27 ? 2 : 4);
        pushResponder(5);
        pushShowModule(2, 6);
        pushShowModule(6, eventId == 27 ? 1 : 3);
        break;
    case 29:
        pushMessage(5);
        pushShowModule(2, 6);
        pushShowModule(6, 2);
        break;
    case 30:
    case 31:
    case 32: {  // the painting's answers
        // Indexed by the answer event, so event 31 gives answers[1], message 8. Another answer
        // event needs both a case label and an entry here.
        static constexpr int answers[] = {7, 8, 9};
        pushHideModule(6);
        pushHideModule(2);
        pushMessage(answers[eventId - 30]);
        pushResponder(5);
        break;
    }
    case 33:  // the box's lock closed
        pushHideModule(9);
        pushResponder(1);
        break;
    case 34:  // the box's lock solved
        pushWait(0.5f);
        pushHideModule(9);
        pushSE(6);
        pushChangeObjectFrame(18, 2);
        pushWait(0.5f);
        pushMessage(41);
        pushFlag(3);
        pushResponder(1);
        break;
    case 35:  // the cracked wall
        if (flag(9)) break;
        // Awarded for finding the wall, whether or not it can be opened. The lock appears only if
        // the good ending has been seen and the hero is controlled. With the companion in control
        // message 57 is given, and without the ending message 54.
        pushAchievement("floor2_secret", 100);
        if (FloorTwoScript::hasSeenGoodEnding() && hero() == 0) {
            pushMessage(55);
            pushShowModule(9, 2);
        } else {
            pushMessage(FloorTwoScript::hasSeenGoodEnding() ? 57 : 54);
            pushResponder(1);
        }
        break;
    case 36:  // the cracked wall's lock solved
        pushWait(0.5f);
        pushHideModule(9);
        pushSE(5);
        pushWait(0.5f);
        pushMessage(56);
        // load() makes object 36 passable again from flag 9. Dropping either the flag or that line
        // would close the way on the next entry.
        pushChangeObjectPassibility(36, true);
        pushFlag(9);
        pushResponder(1);
        break;
    default:
        break;
    }
    executeLaunchedEvent();
}

// The item number is eventId / 1000, as in the hall, but the answers depend on the room: item 13
// is not drunk here, it combines with item 18 or gets message 433.
void GameBlock3::launchItemDetailEvent(int eventId) {
    const int n = eventId / 1000;
    if (n == 0) return GameBlockAbstract::launchItemDetailEvent(eventId);
    const int selected = getSelectedItemId();
    const bool byCompanion = hero() != 0;
    switch (n) {
    case 11:
        if (selected == 15) FloorTwoScript::pushCombinationA();
        else FloorTwoScript::pushDetailMessage(431);
        break;
    case 12:
        if (!byCompanion) {
            FloorTwoScript::pushDetailMessage(410);
        } else if (hallFlag(16)) {
            FloorTwoScript::pushDetailMessage(432);
        } else {  // the companion unfolds the paper and finds the crane
            pushMessage(444);
            pushHideModule(5);
            pushSimpleImage(38);
            pushMessage(445);
            pushAddItem(17);
            // The two-argument form names block 2, whose flag 16 the hall's pushCraneScene()
            // raises as well, so a crane found in one room is not given again in the other.
            pushFlag(2, 16);
            pushMessage(446);
            pushResponder(1);
        }
        break;
    case 13:
        if (selected == 18) FloorTwoScript::pushCombinationB();
        else FloorTwoScript::pushDetailMessage(433);
        break;
    case 15:
        if (selected == 11) FloorTwoScript::pushCombinationA();
        else FloorTwoScript::pushDetailMessage(435);
        break;
    case 16:
        if (selected == 10) {
            if (byCompanion) FloorTwoScript::pushCombinationC(453, 454, 455);
            else FloorTwoScript::pushCombinationC(461, 462, 463);
        } else {
            FloorTwoScript::pushDetailMessage(byCompanion ? 436 : 414);
        }
        break;
    case 18:
        if (selected == 13) FloorTwoScript::pushCombinationB();
        else FloorTwoScript::pushDetailMessage(438);
        break;
    case 22:
        if (selected == 19) FloorTwoScript::pushCombinationD();
        else FloorTwoScript::pushDetailMessage(442);
        break;
    default:
        FloorTwoScript::pushDetailRow({{1, 400, 423},  {2, 401, 425},  {3, 402, 422},  {4, 403, 424},
                                       {5, 404, 426},  {6, 405, 427},  {7, 428, 0},    {8, 407, 429},
                                       {10, 408, 430}, {14, 434, 0},   {17, 437, 0},   {19, 439, 0},
                                       {20, 440, 0},   {21, 441, 0},   {23, 443, 0},   {24, 422, 0},
                                       {48, 470, 0}},
                                      n, byCompanion);
        break;
    }
    executeSequenceIfAny();
}

void GameBlock3::load() {
    pushChangeObjectZOrder(20, 600);
    if (flag(9)) pushChangeObjectPassibility(36, true);
    if (hallFlag(2)) {
        pushTurn(fairy, 1);
        pushWalk(fairy);
    }
    if (flag(3)) pushChangeObjectFrame(18, 2);
    if (flag(2)) pushChangeObjectFrame(17, 2);
    if (flag(8)) {
        pushRemoveObject(fairy);
        pushRemoveObject(23);
        pushRemoveObject(24);
        for (int item : {1, 4, 24, 10, 16}) pushRemoveItem(item);
    }
    executeSequenceIfAny();
}

// Collects messages for what is still to be done; a group adds nothing when its part is finished
// or waits for something else. With no flag set the list is 303, 304, 305, 308, 313, 315 and 324:
// seven entries, so the bed with its two messages has about two chances in seven.
std::vector<int> GameBlock3::hintCandidates() {
    using S = FloorTwoScript;
    std::vector<int> candidates;
    auto add = [&candidates](std::initializer_list<int> messages) {
        candidates.insert(candidates.end(), messages);
    };
    if (!S::flag(2, 8)) add({303, 304});
    else if (S::flag(3, 5) && S::holds(10)) add({316});

    if (S::flag(2, 3)) {
        if (S::flag(3, 1)) {
            if (S::holds(13) && S::holds(18)) add({319, 320});
        } else {
            add({306, 307});
        }
    } else {
        add({305});
    }

    // Only the earliest unfinished step of this chain gives a hint. With item 14 taken but flag 12
    // of the hall unset, 309 and 310 are added, and the bed, the crane and the nest stay out.
    if (!S::flag(3, 2)) add({308});
    else if (!S::flag(2, 12)) add({309, 310});
    else if (!S::flag(2, 9)) add({311});
    else if (!S::flag(2, 16)) add({312});
    else if (!S::flag(3, 7)) add({317, 318, 321});

    if (S::flag(3, 4)) {
        // Items 15 and 11 have both been taken by now, item 20 is not held and the guard still
        // stands.
        if (S::flag(2, 12) && !S::holds(20) && !S::flag(2, 10)) add({314});
    } else {
        add({313});
    }
    if (!S::flag(3, 5)) add({315});
    if (S::flag(2, 14)) {
        if (S::holds(19)) add({322});
        else if (S::holds(23)) add({323});
    } else {
        add({324});
    }
    // Keeps the list from being empty, which launchHint() relies on: it takes a remainder by the
    // size, and a remainder by zero is undefined.
    if (candidates.empty()) add({302});
    return candidates;
}

void GameBlock3::launchHint() {
    const std::vector<int> candidates = hintCandidates();
    pushMessage(300);
    pushAdFullScreen();
    static constexpr int prefaces[] = {326, 327, 328, 301};
    // lrand48() never returns a negative number, so the remainders here and below are valid
    // indexes, 0 to 3 for the prefaces.
    pushMessage(prefaces[lrand48() % 4]);
    pushMessage(candidates[static_cast<size_t>(lrand48()) % candidates.size()]);
    pushMessage(325);
    pushResponder(1);
}

const GameEventStepTable& GameBlock3::getStepTable() const {
    // The step for switching characters has an opcode of its own here, as the hall's entry is
    // added to the hall's table only. Both end in GameFloor2::switchCharacter().
    static const GameEventStepTable table = GameEventStepTable::base().extendedWith({
        {GameEventOpcode::block3SwitchCharacter, onFloorTwo<&switchCharacter>()},
    });
    return table;
}

void GameBlock3::pushSwitchCharacter(int objectId) {
    appendStep(GameEventOpcode::block3SwitchCharacter).target = objectId;
}

}  // namespace Qv
