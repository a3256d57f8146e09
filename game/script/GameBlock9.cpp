/*
 * Builds the scripts of block 9, where two puzzles, a panel, a stand and a few givers lead to
 * items needed elsewhere. A puzzle takes three events: one opens its module, one closes it
 * unsolved and one brings the result, as 36, 42 and 43 do for module 10 and 40, 46 and 47 for
 * module 7. Flags set along with a result send later taps into another branch, and load uses them
 * to restore frames and objects. Object 38 is put away at loading and on arrival, and shows
 * through item 42 once flag 1 is set.
 */
#include "game/script/GameBlock9.h"

#include "engine/core/CreateWithInit.h"

namespace Qv {

namespace {

constexpr int sunglasses = 42;

}  // namespace

GameBlock9* GameBlock9::create() { return engine::createWithInit<GameBlock9>(); }

bool GameBlock9::init() {
    blockId = 9;
    return true;
}

void GameBlock9::launch(int eventId) {
    pushSharedEvent(eventId);
    switch (eventId) {
    case 34:  // the cupboard with item 37
        pushMessage(6);
        // Flag 2 guards both the opening and item 37; a later tap gives messages only.
        if (flag(2)) {
            pushMessage(9);
        } else {
            pushWait(0.5f);
            pushSE(6);
            pushChangeObjectFrame(34, 2);
            pushWait(0.5f);
            pushSimpleImage(131);
            pushMessage(7);
            pushAddItem(37);
            pushFlag(2);
            pushMessage(8);
        }
        pushResponder(1);
        break;
    case 35:  // the switch
        pushMessage(6);
        // The switch goes one way: nothing in this block clears flag 3, and a second tap skips
        // straight to the messages.
        if (!flag(3)) {
            pushWait(0.5f);
            pushSE(6);
            pushChangeObjectFrame(35, 2);
            pushWait(0.5f);
            pushFlag(3);
        }
        pushMessage(9);
        pushResponder(1);
        break;
    case 36:  // the sliding-tile picture
        pushMessage(10);
        pushShowModule(10, 1);
        break;
    case 37:  // the panel that wants item 5
        // Flag 1 is set by event 48 when item 5 goes in. Until then a tap opens the picture in
        // which the item can be used.
        if (flag(1)) {
            pushMessage(5);
            pushResponder(1);
        } else {
            pushMessage(1);
            pushShowModule(5, 1);
        }
        break;
    case 38:  // the hidden object
        pushMessage(59);
        pushResponder(1);
        break;
    case 39:  // the one who hands out item 40
        // Flag 7 keeps item 40 from being handed out again.
        if (flag(7)) {
            pushMessage(46);
            pushMessage(58);
        } else {
            pushMessage(55);
            pushWait(0.5f);
            pushSimpleImage(133);
            pushMessage(56);
            pushAddItem(40);
            pushFlag(7);
            pushMessage(57);
            pushWait(0.5f);
            pushMessage(58);
            pushJump(0, 60);
            pushWait(0.4f);
            pushShake(0, 8);
            pushMessage(47);
            pushWait(0.2f);
        }
        pushResponder(1);
        break;
    case 40:  // the interactive-buttons puzzle
        pushMessage(60);
        if (flag(8)) {
            pushMessage(64);
            pushResponder(1);
        } else {
            pushMessage(61);
            pushShowModule(7, 1);
        }
        break;
    case 41:
        stand();
        break;
    case 42:  // the sliding-tile picture closed
        pushHideModule(10);
        pushResponder(1);
        break;
    case 43:  // the sliding-tile picture solved
        // The short wait leaves the solved picture in view before it is hidden.
        pushWait(0.5f);
        pushHideModule(10);
        pushMessage(12);
        // The case of event 36 asks no flag, so removing the object is what ends the puzzle; load
        // does the same by flag 4.
        pushRemoveObject(36);
        pushSimpleImage(132);
        pushAddItem(38);
        pushFlag(4);
        pushMessage(13);
        pushResponder(1);
        break;
    case 44:  // a picture closed
        pushHideModule(5);
        pushResponder(1);
        break;
    case 46:  // the interactive-buttons puzzle closed
        pushHideModule(7);
        pushResponder(1);
        break;
    case 47:  // the interactive-buttons puzzle solved
        pushWait(0.5f);
        pushHideModule(7);
        pushResponder(1);
        pushMessage(62);
        pushWait(0.5f);
        // Object 37 is the panel that takes item 5, so this puzzle has to be solved before the
        // panel can be used.
        pushAddObject(37);
        pushSE(5);
        pushJump(0, 40);
        pushWait(0.5f);
        pushMessage(63);
        pushFlag(8);
        pushResponder(1);
        break;
    case 48:  // item 5 in the panel's picture
        if (getSelectedItemId() == 5) {
            pushHideModule(5);
            pushChangeObjectFrame(37, 2);
            pushMessage(2);
            // Besides marking the panel as done, flag 1 lets item 42 show object 38.
            pushFlag(1);
            pushRemoveItem(5);
            pushWait(0.5f);
            pushMessage(3);
            pushWait(0.5f);
            pushMessage(4);
            pushResponder(1);
        } else {
            pushMessage(66);
            pushResponder(5);
        }
        break;
    case 49:
        pushMessage(66);
        pushResponder(5);
        break;
    default:
        break;
    }
    executeLaunchedEvent();
}

// The stages are asked from last to first, because flag 5 stays set when flag 6 comes. Item 30
// sets flag 5, the next tap hands out item 39 whatever is selected and sets flag 6, and later taps
// give words.
void GameBlock9::stand() {
    if (flag(6)) {
        pushMessage(48);
        pushMessage(54);
    } else if (flag(5)) {
        pushMessage(48);
        pushSimpleImage(128);
        pushMessage(52);
        // Item 39 is the second of the two items that set the statues of block 7 in place.
        pushAddItem(39);
        pushFlag(6);
        pushMessage(53);
    } else if (getSelectedItemId() == 30) {
        pushMessage(50);
        pushFlag(5);
        pushRemoveItem(30);
        pushWait(0.5f);
        pushSE(6);
        pushChangeObjectFrame(41, 2);
        pushWait(0.5f);
        pushMessage(51);
    } else {
        pushMessage(48);
        pushMessage(49);
    }
    pushResponder(1);
}

void GameBlock9::launchItemDetailEvent(int eventId) {
    // The thousands name the item: 42001 / 1000 is 42 and stays here, other items go to the base
    // class.
    if (eventId / 1000 != sunglasses) {
        GameBlockAbstract::launchItemDetailEvent(eventId);
        return;
    }
    pushMessage(65);
    pushHideModule(5);
    if (flag(1)) pushAddObject(38);
    pushResponder(1);
    executeSequenceIfAny();
}

void GameBlock9::launchOnTransfered() {
    pushRemoveObject(38);
    executeSequenceIfAny();
}

void GameBlock9::load() {
    // Put away whatever the flags say; having shown it once through item 42 is not remembered.
    pushRemoveObject(38);
    if (flag(2)) pushChangeObjectFrame(34, 2);
    if (flag(3)) pushChangeObjectFrame(35, 2);
    if (flag(4)) pushRemoveObject(36);
    // The flags are not taken in number order here: object 37 has to be added by flag 8 before
    // flag 1 sets its frame.
    if (flag(8)) pushAddObject(37);
    if (flag(1)) pushChangeObjectFrame(37, 2);
    if (flag(5)) pushChangeObjectFrame(41, 2);
    executeSequenceIfAny();
}

}  // namespace Qv
