/*
 * Builds the event scripts of block 1 as lists of steps. launch(), the opening and load() first
 * copy the player's story flags, choose branches by that copy, append steps with the inherited
 * push functions and then start the list. Events that show a module stop there; a later event
 * hides the module and ends with a responder step. The flags tie the parts together: an event sets
 * one along with its changes to the room, load() repeats the visible changes, and the hint chooser
 * reads the progress from them.
 */
#include "game/script/GameBlock1.h"

#include <cstdlib>

#include "engine/core/CreateWithInit.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"

namespace Qv {

namespace {

// The bell of the gate answers only on its eleventh ring.
constexpr int ringsBeforeAnswer = 10;

}  // namespace

GameBlock1* GameBlock1::create() { return engine::createWithInit<GameBlock1>(); }

// blockId must be set before anything reads flags, because readFlags() looks them up by it.
// Nothing here stores the ring count with the player, so a new instance counts from zero.
bool GameBlock1::init() {
    blockId = 1;
    tapCount = 0;
    return true;
}

// Takes one copy of the flags for the current player and this block. A pushFlag() step appended
// afterwards does not alter the copy, so every test within one script sees the state from before
// that script.
void GameBlock1::readFlags() {
    flags = ModelPlayerFlag::find(static_cast<unsigned int>(ModelPlayer::find().id), blockId);
}

bool GameBlock1::flag(unsigned int n) const { return ModelPlayerFlag::isFlaged(flags, n); }

// Flags and the selected item are tested while the list is built, not when a step is played. Where
// an object has several stages, the latest flag is tested first, since the earlier ones stay set.
// An id without a case adds nothing of its own.
void GameBlock1::launch(int eventId) {
    pushSharedEvent(eventId);
    readFlags();
    switch (eventId) {
    case 1:  // the statue
        pushMessage(41);
        if (flag(10)) {
            pushMessage(17);
            pushResponder(1);
        } else {
            pushShowModule(5, 7);
        }
        break;
    case 2:  // the hint stone
        launchHint();
        break;
    case 3:  // the gate
        // The gate has three stages: module 5 before the lever has set flag 5, then the code lock
        // in module 9, and with flag 11 from the solved lock the clear scene.
        if (flag(11)) {
            clearEvent();
        } else if (flag(5)) {
            pushMessage(2);
            pushShowModule(9, 2);
        } else {
            pushMessage(2);
            pushShowModule(5, 9);
        }
        break;
    case 4:  // the little chest
        pushMessage(18);
        pushShowModule(5, 8);
        break;
    case 5:  // the box with three windows
        pushMessage(14);
        if (flag(7)) {
            pushMessage(5);
            pushResponder(1);
        } else if (flag(6)) {
            pushSimpleImage(5);
            pushAddItem(3);
            pushFlag(7);
            pushMessage(35);
            pushResponder(1);
        } else {
            pushMessage(15);
            pushShowModule(7, 1);
        }
        break;
    case 6:  // the shelf
        if (flag(3)) {
            pushMessage(65);
            pushResponder(1);
        } else {
            pushMessage(6);
            pushSimpleImage(3);
            pushAddItem(1);
            pushFlag(3);
            pushMessage(7);
            pushResponder(1);
        }
        break;
    case 7:  // the lever on the wall
        pushMessage(6);
        // The first touch gives item 2 and sets flag 4. The second finds flag 4 and asks the
        // question that events 20 and 21 answer; a yes sets flag 5 and ends the asking.
        if (flag(5)) {
            pushMessage(32);
            pushResponder(1);
        } else if (flag(4)) {
            pushShowModule(2, 9);  // the question stays on screen under the answers
            pushShowModule(6, 2);
        } else {
            pushSimpleImage(4);
            pushAddItem(2);
            pushFlag(4);
            pushMessage(8);
            pushResponder(1);
        }
        break;
    case 8:  // the mirror
        // Flag 2 has two sources, the yes to the owl's question and the eleventh ring of the bell.
        // Only with it does the mirror open module 5.
        if (flag(2)) {
            pushMessage(27);
            pushShowModule(5, 2);
        } else {
            pushMessage(4);
            pushMessage(5);
            pushMessage(64);
            pushResponder(1);
        }
        break;
    case 9:  // the machine
        if (flag(9)) {
            pushMessage(10);
            pushMessage(39);
            pushResponder(1);
        } else if (flag(8)) {
            pushMessage(10);
            pushSimpleImage(6);
            pushMessage(12);
            pushAddItem(4);
            pushFlag(9);
            pushMessage(13);
            pushResponder(1);
        } else if (getSelectedItemId() == 3) {
            pushFlag(8);
            pushRemoveItem(3);
            pushMessage(37);
            pushWait(0.5f);
            pushChangeObjectFrame(11, 2);
            pushSE(6);
            pushWait(0.5f);
            pushMessage(38);
            pushResponder(1);
        } else {
            pushMessage(10);
            pushMessage(11);
            pushResponder(1);
        }
        break;
    case 10:  // the closet door
        pushMessage(1);
        pushResponder(1);
        break;
    case 11:  // the stone owl
        pushMessage(3);
        if (flag(2)) {
            pushMessage(26);
            pushResponder(1);
        } else {
            pushShowModule(2, 21);  // the question stays on screen under the answers
            pushShowModule(6, 1);
        }
        break;
    case 12:  // wake the fairy: yes
        pushHideModule(6);
        pushHideModule(2);
        pushWait(1);
        pushAddObject(2);
        pushSE(2);
        pushWait(0.5f);
        pushJump(2, 60);
        pushWait(0.5f);
        pushMessage(19);
        pushWait(0.5f);
        pushJump(0, 60);
        pushWait(0.4f);
        pushMoveTo(0, {3, 4});
        pushTurn(0, 2);
        pushWalk(0);
        pushMessage(22);
        pushSE(3);
        pushWait(0.5f);
        // The frame and the passability of object 10 change together, as they do in load() for
        // flag 2. With the frame alone the door would look open but still block the way.
        pushChangeObjectFrame(10, 2);
        pushChangeObjectPassibility(10, true);
        pushWait(0.5f);
        pushMessage(23);
        pushWait(0.5f);
        pushJump(0, 60);
        pushWait(0.5f);
        pushMessage(24);
        pushWait(0.5f);
        pushJump(2, 60);
        pushWait(0.5f);
        pushMessage(25);
        pushFlag(2);
        pushResponder(1);
        break;
    case 13:  // wake the fairy: no
        pushHideModule(6);
        pushHideModule(2);
        pushMessage(20);
        pushResponder(1);
        break;
    case 15:  // a picture closed
        pushHideModule(5);
        pushResponder(1);
        break;
    case 16:  // the numbers scratched into the gate, and the note in the chest
        pushMessage(28);
        pushResponder(5);
        break;
    case 20:  // pull the lever: yes
        pushHideModule(6);
        pushHideModule(2);
        pushWait(0.5f);
        pushSE(4);
        pushWait(0.5f);
        pushSE(5);
        pushAddObject(1);
        pushJump(0, 60);
        pushWait(0.5f);
        pushMessage(30);
        pushFlag(5);
        pushResponder(1);
        break;
    case 21:  // pull the lever: no
        pushHideModule(6);
        pushHideModule(2);
        pushMessage(31);
        pushResponder(1);
        break;
    case 24:  // the box puzzle solved
        pushResponder(0);
        pushWait(0.5f);
        pushHideModule(7);
        pushSE(6);
        pushChangeObjectFrame(5, 2);
        pushFlag(6);
        pushWait(0.5f);
        pushMessage(34);
        pushResponder(1);
        break;
    case 25:  // the box puzzle closed
        pushHideModule(7);
        pushResponder(1);
        break;
    case 26:  // the statue's empty eye
        // Item 4, which the machine gives, is the one that fills the eye. With any other selection
        // control falls into the case below, and the eye answers like the rest of the face.
        if (getSelectedItemId() == 4) {
            pushHideModule(5);
            pushFlag(10);
            pushRemoveItem(4);
            pushMessage(42);
            pushChangeObjectFrame(1, 2);
            pushWait(0.5f);
            pushAddObject(4);
            pushSE(5);
            pushJump(0, 40);
            pushWait(0.5f);
            pushMessage(43);
            pushResponder(1);
            break;
        }
        [[fallthrough]];
    case 23:  // the statue's face
        pushMessage(16);
        pushResponder(5);
        break;
    case 27:  // the blank frame on the mirror
        // Item 2 is not taken away here; the altar of block 10 still needs it. No flag is set
        // either, so this scene can be repeated.
        if (getSelectedItemId() == 2) {
            pushHideModule(5);
            pushMessage(66);
            pushAchievement("floor1_square", 100);
            pushResponder(1);
        } else {
            pushMessage(44);
            pushResponder(5);
        }
        break;
    case 28:  // the code lock closed
        pushHideModule(9);
        pushResponder(1);
        break;
    case 29:  // the code lock solved: floor one is cleared
        // Both flags must be unset: the fairy not woken and the box puzzle not solved. Having
        // pulled the lever (flag 5) does not count against the player.
        if (!flag(2) && !flag(6)) pushAchievement("floor1_quick_escape", 100);
        pushResponder(0);
        pushWait(0.5f);
        pushHideModule(9);
        pushSE(6);
        // The same four object changes stand in load() under flag 11. A change to one place must
        // be made in the other, or the gate looks different after a return.
        pushRemoveObject(3);
        pushRemoveObject(18);
        pushAddObject(21);
        pushAddObject(22);
        pushWait(0.5f);
        pushMessage(46);
        pushResponder(0);
        pushBGMStop();
        pushSE(8);
        pushSpecificEffect(1, 0);
        pushWait(5);
        pushAchievement("clear_1", 100);
        pushBGMPlayBack();
        pushWalk(0);
        pushMessage(47);
        pushFlag(11);
        pushResponder(1);
        break;
    case 30:  // the gate's bell
        ringBell();
        break;
    default:
        break;
    }
    executeLaunchedEvent();
}

// Relies on the flags read by launch() and on launch() to start the list. The count grows on each
// ring, even when flag 2 is already set.
void GameBlock1::ringBell() {
    ++tapCount;
    // The test is for equality: rings 1 to 10 give message 45, ring 11 plays the scene if flag 2
    // is unset, and from ring 12 on message 45 returns.
    if (tapCount != ringsBeforeAnswer + 1 || flag(2)) {
        pushMessage(45);
        pushResponder(5);
        return;
    }
    pushHideModule(5);
    pushMessage(67);
    pushMoveTo(0, {6, 3});
    pushAddObject(2);
    pushMessage(68);
    pushWait(0.5f);
    pushJump(2, 20);
    pushWait(0.3f);
    pushJump(2, 20);
    pushWait(0.3f);
    pushMessage(69);
    pushJump(0, 20);
    pushWait(0.3f);
    pushJump(0, 20);
    pushWait(0.4f);
    pushMessage(70);
    pushTurn(0, 3);
    pushWait(0.8f);
    pushTurn(0, 1);
    pushWait(0.8f);
    pushTurn(0, 4);
    pushWait(1.5f);
    pushJump(0, 60);
    pushWait(0.3f);
    pushJump(2, 60);
    pushMoveTo(0, {1, 7});
    pushTurn(0, 2);
    pushWalk(0);
    pushMessage(71);
    // Leaves the same state as a yes to the owl: object 2 present, object 10 at frame 2 and
    // passable, flag 2 set. So load() needs no separate case for the bell.
    pushChangeObjectFrame(10, 2);
    pushChangeObjectPassibility(10, true);
    pushSE(11);
    pushSpecificEffect(26, 0);
    pushWait(0.2f);
    pushJump(0, 60);
    pushWait(0.3f);
    pushShake(0, 10);
    pushMessage(72);
    pushJump(2, 40);
    pushWait(0.3f);
    pushJump(2, 40);
    pushWait(0.3f);
    pushMessage(73);
    pushJump(0, 60);
    pushWait(0.4f);
    pushShake(0, 10);
    pushMessage(74);
    pushWait(0.2f);
    pushMoveTo(0, {3, 4});
    pushTurn(0, 2);
    pushWalk(0);
    pushAchievement("floor1_doors_10", 100);
    pushMessage(75);
    pushFlag(2);
    pushResponder(1);
}

void GameBlock1::launchOpeningEvent() {
    readFlags();
    // Flag 1 marks the opening as seen. The early return also keeps items 5 and 6 from being added
    // again on later visits.
    if (flag(1)) {
        pushBGMPlay(4);
        pushResponder(1);
        executeSequenceIfAny();
        return;
    }
    pushFlag(1);
    pushAddItem(5);
    pushAddItem(6);
    // The companion hops beside the sleeping hero, who twitches.
    for (float pause : {2.0f, 0.1f, 0.7f, 0.1f}) {
        pushWait(pause);
        pushJump(16, 20);
        pushWait(0.2f);
        pushSE(6);
        pushJump(23, -8);
    }
    pushWait(0.7f);
    pushMessage(58);
    pushWait(1);
    pushMessage(59);
    pushMoveTo(16, {5, 9});
    pushTurn(16, 4);
    pushWalk(16);
    pushWait(0.1f);
    pushJump(16, 20);
    pushWait(0.3f);
    pushJump(16, 20);
    pushWait(0.3f);
    pushMessage(60);
    pushJump(16, 20);
    pushWait(0.3f);
    pushJump(16, 20);
    pushWait(0.3f);
    pushMessage(61);
    // Undoes the swap made by load(): the sleeping object 23 goes and object 0 returns. It has to
    // come before the next jump, which needs object 0 in the room.
    pushRemoveObject(23);
    pushAddObject(0);
    pushJump(0, 40);
    pushWait(0.5f);
    pushMessage(62);
    pushJump(16, 40);
    pushWait(0.4f);
    pushJump(16, 40);
    pushWait(0.4f);
    pushMessage(63);
    pushShowModule(14, 0);  // the instruction pages; closing them gives the floor the touches
    pushBGMPlay(4);
    executeSequenceIfAny();
}

// Repeats only what the flags leave visible. Flags 3, 4, 7 and 9 record items handed out and have
// no line here.
void GameBlock1::load() {
    readFlags();
    pushChangeObjectZOrder(13, 500);
    if (!flag(1)) {  // before the opening the hero lies asleep as object 23
        pushRemoveObject(0);
        pushAddObject(23);
    }
    if (flag(2)) {
        pushAddObject(2);
        pushChangeObjectFrame(10, 2);
        pushChangeObjectPassibility(10, true);
    }
    if (flag(5)) pushAddObject(1);
    if (flag(6)) pushChangeObjectFrame(5, 2);
    if (flag(8)) pushChangeObjectFrame(11, 2);
    if (flag(10)) {
        pushChangeObjectFrame(1, 2);
        pushAddObject(4);
    }
    if (flag(11)) {
        pushRemoveObject(3);
        pushRemoveObject(18);
        pushAddObject(21);
        pushAddObject(22);
    }
    executeSequenceIfAny();
}

// Uses the flags that launch() has read and does not read them itself. The test for item 1 is also
// made while the list is built, before any of its steps run.
void GameBlock1::clearEvent() {
    pushResponder(0);
    if (ModelPlayer::hasItem(ModelPlayer::find(), 1)) {  // the bread is shared with the companion
        pushMessage(56);
        pushWait(0.5f);
        pushRemoveItem(1);
        pushMessage(57);
        pushWait(0.5f);
    }
    pushRemoveParty(16);
    pushBGMStop();
    pushMessage(48);
    pushBGMPlay(5);
    pushWait(0.5f);
    pushJump(0, 60);
    if (flag(2)) pushJump(2, 60);
    pushJump(16, 60);
    pushWait(0.5f);
    if (flag(2)) pushSpecificEffect(4, 2);  // the fairy flies away
    pushMoveTo(16, {5, 3});
    pushMoveTo(0, {8, 7});
    pushTurn(16, 1);
    pushTurn(0, 2);
    pushWalk(16);
    pushWalk(0);
    pushAddObject(14);
    pushAddObject(15);
    pushShake(0, 8);
    pushMoveTo(15, {5, 4});
    pushTurn(15, 2);
    pushWalk(15);
    pushMoveTo(14, {7, 7});
    pushTurn(14, 3);
    pushWalk(14);
    pushTurn(0, 4);
    pushWalk(0);
    pushWait(0.5f);
    pushJump(14, 40);
    pushWait(0.5f);
    pushMessage(49);
    pushWait(0.5f);
    pushJump(0, 40);
    pushWait(0.5f);
    pushMessage(55);
    pushWait(0.5f);
    pushJump(15, 40);
    pushWait(0.5f);
    pushMessage(50);
    pushWait(0.2f);
    pushMoveTo(14, {6, 4});
    pushTurn(0, 2);
    pushWalk(0);
    pushMessage(51);
    pushWait(0.5f);
    pushJump(16, 20);
    pushWait(0.3f);
    pushJump(16, 20);
    pushWait(0.5f);
    pushMessage(52);
    pushWait(0.5f);
    pushJump(0, 40);
    pushWait(0.3f);
    pushJump(0, 40);
    pushWait(0.5f);
    pushMessage(53);
    pushWait(0.5f);
    pushMoveTo(14, {7, 7});
    pushTurn(14, 3);
    pushWalk(14);
    pushMoveTo(15, {7, 6});
    pushTurn(15, 3);
    pushWalk(15);
    pushTurn(0, 4);
    pushWalk(0);
    pushWait(0.5f);
    pushMoveTo(16, {4, 3});
    pushWait(0.2f);
    pushMoveTo(16, {4, 2});
    pushWait(0.2f);
    pushRemoveObject(16);
    pushWait(0.5f);
    pushShowModule(2, 54);  // the last words stay on screen while the floor changes
    pushBGMStop();
    pushWait(0.5f);
    pushSE(10);
    pushWait(0.5f);
    // No responder step closes this list; the change of floor is its last step.
    pushChangeFloor(2);
}

// Two separate lines of progress each give at most one hint: flags 3, 6 and 7 lead to the box's
// item, flags 4, 5 and 8 to 11 to the gate. With neither 3 nor 4 set the result is {304, 304}.
std::vector<int> GameBlock1::hintCandidates() {
    readFlags();
    std::vector<int> candidates;
    if (!flag(3))
        candidates.push_back(304);
    else if (!flag(6))
        candidates.push_back(306);
    else if (!flag(7))
        candidates.push_back(307);

    if (!flag(4))
        candidates.push_back(304);
    else if (!flag(5))
        candidates.push_back(305);
    else if (!flag(9)) {
        // The braces keep the next else tied to the outer chain. With flags 4 and 5 set but
        // neither 8 nor 9, this chain adds nothing.
        if (flag(8)) candidates.push_back(307);
    } else if (!flag(10))
        candidates.push_back(309);
    else if (!flag(11))
        candidates.push_back(310);
    else
        candidates.push_back(311);

    // The list is empty when flags 3 to 7 are set and 8 and 9 are not, that is, when item 3 has
    // been given but not used on the machine. The result therefore always has an entry, which
    // launchHint() needs for its remainder.
    if (candidates.empty()) candidates.push_back(302);
    return candidates;
}

void GameBlock1::launchHint() {
    const std::vector<int> candidates = hintCandidates();
    pushMessage(300);
    pushAdFullScreen();
    static constexpr int prefaces[] = {312, 313, 314, 301};
    pushMessage(prefaces[lrand48() % 4]);
    // lrand48() is never negative, so the remainder is a valid index. A number that stands twice
    // counts twice in the draw.
    pushMessage(candidates[static_cast<size_t>(lrand48()) % candidates.size()]);
    pushResponder(1);
}

}  // namespace Qv
