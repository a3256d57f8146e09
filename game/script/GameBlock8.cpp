/*
 * Builds the scripts of block 8, where the selected item and the story flags decide what a door,
 * the painting, the lever or the machine does. launch reads both while it builds the queue, lets
 * the helpers append their parts and starts the queue after the switch. Some objects first put up
 * modules 2 and 6, and follow-up events hide both again before they act. load repeats the lasting
 * results from the flags, so a new lasting change needs a flag and a line there. Object 28 is the
 * exception: it is put away at loading and on arrival, and item 42 brings it back.
 */
#include "game/script/GameBlock8.h"

#include "engine/core/CreateWithInit.h"

namespace Qv {

namespace {

constexpr int sunglasses = 42;
// Opens the doors and wakes the sleeper. No script of this block takes it away, so one item serves
// for all of them.
constexpr int doorKey = 26;
constexpr int barrierIds[] = {52, 53, 54, 55};
// The four doors, opened by flags 5 to 8.
constexpr int doorIds[] = {24, 25, 26, 27};
// Objects 52 and 53 show their open frame once block 7's code lock was solved.
constexpr unsigned int block7 = 7;

}  // namespace

GameBlock8* GameBlock8::create() { return engine::createWithInit<GameBlock8>(); }

bool GameBlock8::init() {
    blockId = 8;
    return true;
}

void GameBlock8::launch(int eventId) {
    pushSharedEvent(eventId);
    const int selected = getSelectedItemId();
    switch (eventId) {
    case 21:  // the painting
        pushMessage(6);
        // The latest stage is asked first, because flag 2 stays set when flag 3 comes: picture 1
        // at first, picture 2 once item 25 is in, module 4 once item 29 is used.
        if (flag(3))
            pushShowModule(4, 1);
        else if (flag(2))
            pushShowModule(5, 2);
        else
            pushShowModule(5, 1);
        break;
    case 22:  // the lever
        // Nothing moves yet: the lever is pulled by event 68, while event 67 just closes both
        // modules.
        pushShowModule(2, 1);
        pushShowModule(6, 1);
        break;
    case 23:  // the sleeper in the corner
        // Flag 4 is set when event 74 hands out item 34. After that the same item leads to another
        // pair of modules, and event 74's gift is not offered from here.
        if (flag(4)) {
            if (selected == doorKey) {
                pushShowModule(2, 48);
                pushShowModule(6, 4);
            } else {
                pushMessage(40);
                pushResponder(1);
            }
        } else if (selected == doorKey) {
            pushMessage(35);
            pushShowModule(2, 42);
            pushShowModule(6, 2);
        } else {
            pushMessage(18);
            pushMessage(19);
            pushResponder(1);
        }
        break;
    case 24:
    case 26:
    case 27: {
        // Event 24 gives flag 5, 26 gives 7 and 27 gives 8. Flag 6 would belong to event 25, which
        // has its own case because an item waits at that door.
        const int opened = eventId - 19;  // flags 5, 7 and 8
        if (flag(static_cast<unsigned int>(opened)))
            pushResponder(1);
        else if (selected == doorKey)
            openDoor(doorIds[eventId - 24], opened);
        else
            lockedDoor();
        break;
    }
    case 25:
        doorWithItem();
        break;
    case 28:
        pushMessage(34);
        pushResponder(1);
        break;
    case 29:  // the machine that wants item 6
        if (flag(10)) {
            pushMessage(17);
            pushResponder(1);
        } else {
            pushMessage(13);
            pushShowModule(5, 6);
        }
        break;
    case 30:  // the code lock
        pushMessage(20);
        pushShowModule(9, 1);
        break;
    case 31:
        pushShowModule(2, 22);
        pushShowModule(6, 3);
        break;
    case 32:
    case 33:
        pushMessage(26);
        pushShowModule(5, 5);
        break;
    case 67:  // a confirmation answered no
    case 78:
        pushHideModule(6);
        pushHideModule(2);
        pushMessage(5);
        pushResponder(1);
        break;
    case 86:
        pushHideModule(2);
        pushHideModule(6);
        pushMessage(5);
        pushResponder(1);
        break;
    case 68:
        pullLever();
        break;
    case 69:  // a picture closed
        pushHideModule(5);
        pushResponder(1);
        break;
    case 70:  // item 25 in the painting
        if (selected == 25) {
            pushMessage(8);
            pushFlag(2);
            pushRemoveItem(25);
            // The picture is hidden and shown again so that its second form, with the item in
            // place, replaces the first.
            pushHideModule(5);
            pushShowModule(5, 2);
        } else {
            pushMessage(7);
            pushResponder(5);
        }
        break;
    case 71:  // item 29 in the painting
        if (selected == 29) {
            pushMessage(9);
            pushWait(0.5f);
            pushHideModule(5);
            pushSimpleImage(126);
            pushMessage(11);
            pushSimpleImage(128);
            pushMessage(12);
            pushAddItem(35);
            // Flag 3 also frees the lever, which pullLever refuses to move without it. Item 35,
            // handed out one step before, is one of the two that set the statues of block 7.
            pushFlag(3);
            pushRemoveItem(29);
            // The finished painting is shown just for the length of one message, then hidden
            // before control goes back.
            pushShowModule(4, 1);
            pushMessage(10);
            pushHideModule(4);
            pushResponder(1);
        } else {
            pushMessage(7);
            pushResponder(5);
        }
        break;
    case 72:
        pushMessage(41);
        pushResponder(4);
        break;
    case 73:
        pushHideModule(6);
        pushHideModule(2);
        pushMessage(43);
        pushResponder(6);
        pushResponder(1);
        break;
    case 74:  // the sleeper woken with item 26
        pushHideModule(6);
        pushHideModule(2);
        pushMessage(36);
        pushWait(0.5f);
        pushMessage(32);
        pushJump(0, 40);
        pushWait(0.2f);
        pushMessage(37);
        pushSE(3);
        pushWait(0.5f);
        pushMessage(38);
        pushSimpleImage(127);
        pushWait(0.5f);
        pushMessage(39);
        // Item 34 is what the one at event 12 of block 6 waits for.
        pushAddItem(34);
        pushFlag(4);
        pushResponder(1);
        break;
    case 75:
        pushHideModule(4);
        pushResponder(1);
        break;
    case 76:  // the code lock closed
        pushHideModule(9);
        pushResponder(1);
        break;
    case 77:  // the code lock opened
        pushWait(0.5f);
        pushHideModule(9);
        pushSE(6);
        // The case of event 30 asks no flag; the lock is put out of use by removing object 30,
        // here and again in load by flag 11.
        pushRemoveObject(30);
        pushWait(0.5f);
        pushMessage(21);
        pushFlag(11);
        pushResponder(1);
        break;
    case 79:  // the crack in the wall
        pushHideModule(6);
        pushHideModule(2);
        // The wall gives way once. Flag 12 then leaves only a message here, and makes load put
        // object 29 back.
        if (flag(12)) {
            pushMessage(25);
        } else {
            pushWait(0.5f);
            pushSE(4);
            pushWait(0.5f);
            pushMessage(23);
            pushWait(0.5f);
            pushAddObject(29);
            pushSE(5);
            pushJump(0, 40);
            pushWait(0.5f);
            pushMessage(24);
            pushFlag(12);
        }
        pushResponder(1);
        break;
    case 82:
        pushMessage(45);
        pushResponder(5);
        break;
    case 83:  // item 6 in the machine's picture
        if (selected == 6) {
            pushHideModule(5);
            pushChangeObjectFrame(29, 2);
            pushMessage(14);
            // Flag 10 also decides whether item 42 can show object 28, so the machine has to be
            // fed first.
            pushFlag(10);
            pushRemoveItem(6);
            pushWait(0.5f);
            pushMessage(15);
            pushWait(0.5f);
            pushMessage(16);
            pushResponder(1);
        } else {
            pushMessage(47);
            pushResponder(5);
        }
        break;
    case 84:
        pushMessage(47);
        pushResponder(5);
        break;
    case 85:
        monster();
        break;
    default:
        break;
    }
    executeLaunchedEvent();
}

void GameBlock8::openDoor(int objectId, int flagOpened) {
    pushMessage(32);
    pushJump(0, 20);
    pushWait(0.2f);
    pushSE(3);
    // The frame changes how the door looks and the next step lets the hero through; load has to
    // repeat both.
    pushChangeObjectFrame(objectId, 2);
    pushChangeObjectPassibility(objectId, true);
    pushWait(0.5f);
    pushMessage(33);
    pushFlag(flagOpened);
    pushResponder(1);
}

void GameBlock8::lockedDoor() {
    pushMessage(27);
    pushMessage(28);
    pushResponder(1);
}

// Flag 6 (door open) and flag 9 (item 36 taken) are independent, which gives four cases. The item
// can be had at the closed door, and opening the door does not hand it over: that takes another
// tap.
void GameBlock8::doorWithItem() {
    if (flag(6)) {
        if (flag(9)) {
            pushResponder(1);
        } else {
            pushMessage(44);
            takeItem36();
        }
    } else if (getSelectedItemId() == doorKey) {
        openDoor(25, 6);
    } else {
        pushMessage(27);
        if (flag(9)) {
            pushMessage(28);
            pushResponder(1);
        } else {
            takeItem36();
        }
    }
}

void GameBlock8::takeItem36() {
    pushSimpleImage(130);
    // Message 31 goes with the open door and 29 with the closed one.
    pushMessage(flag(6) ? 31 : 29);
    pushAddItem(36);
    pushFlag(9);
    pushMessage(30);
    pushResponder(1);
}

void GameBlock8::pullLever() {
    pushHideModule(6);
    pushHideModule(2);
    // The lever stays stuck until the painting is finished, which is what flag 3 records.
    if (!flag(3)) {
        pushMessage(2);
        pushResponder(1);
        return;
    }
    // Read once, so that frame, barriers and flag agree. Not pulled before: frame 2, barriers
    // gone, flag 1 set. Pulled before: frame 1, barriers back, flag 1 cleared.
    const bool pulled = flag(1);
    pushMessage(3);
    pushWait(0.5f);
    pushSE(6);
    pushChangeObjectFrame(22, pulled ? 1 : 2);
    pushWait(0.5f);
    pushSE(5);
    barriers(!pulled);
    pushJump(0, 40);
    pushWait(0.5f);
    pushMessage(4);
    if (pulled)
        pushDeflag(1);
    else
        pushFlag(1);
    pushResponder(1);
}

void GameBlock8::barriers(bool removed) {
    for (int id : barrierIds) {
        if (removed)
            pushRemoveObject(id);
        else
            pushAddObject(id);
    }
    // Putting the barriers back has to bring back the open frame of 52 and 53 as well, which block
    // 7 records in its own flag 1. It comes after the loop because the objects must be there
    // first.
    if (!removed && flagOf(block7, 1)) {
        pushChangeObjectFrame(52, 2);
        pushChangeObjectFrame(53, 2);
    }
}

void GameBlock8::monster() {
    pushHideModule(2);
    pushHideModule(6);
    pushMessage(49);
    pushWait(0.5f);
    pushJump(0, 20);
    pushWait(0.2f);
    pushSE(3);
    pushMessage(50);
    pushWait(1);
    pushSpecificEffect(2, 0);
    pushWait(3);
    pushAchievement("floor3_monster", 100);
    // The script ends here without a responder and without a story flag.
    pushGameOver();
}

void GameBlock8::launchItemDetailEvent(int eventId) {
    if (eventId / 1000 != sunglasses) {
        GameBlockAbstract::launchItemDetailEvent(eventId);
        return;
    }
    pushMessage(46);
    pushHideModule(5);
    // Without flag 10 the message is the same, but no object appears.
    if (flag(10)) pushAddObject(28);
    pushResponder(1);
    executeSequenceIfAny();
}

void GameBlock8::launchOnTransfered() {
    pushRemoveObject(28);
    executeSequenceIfAny();
}

void GameBlock8::load() {
    pushRemoveObject(28);
    if (flag(1)) {
        pushChangeObjectFrame(22, 2);
        barriers(true);
    }
    // Index, flag and object run side by side: door 1 is flag 6 and object 25. A door added to the
    // list needs the next flag in line and a higher loop limit.
    for (unsigned int door = 0; door < 4; ++door) {
        if (!flag(5 + door)) continue;
        pushChangeObjectFrame(doorIds[door], 2);
        pushChangeObjectPassibility(doorIds[door], true);
    }
    if (flag(11)) pushRemoveObject(30);
    // Object 29 is put back before its frame is set by the line below.
    if (flag(12)) pushAddObject(29);
    if (flag(10)) pushChangeObjectFrame(29, 2);
    executeSequenceIfAny();
}

}  // namespace Qv
