/*
 * Turns the event numbers of block 6 into a queue of script steps: a case appends messages,
 * pictures, item and flag changes, and the queue is started once after the switch. Branches are
 * chosen while the queue is built, from the story flags, the selected item and the curse. The
 * flags keep what was done, and load repeats its visible result from them. The curse is a plain
 * static variable beside the flags: the statue's face sets it, flag 9 overrules it, and blocks 6
 * and 7 ask stairsOpen before they let the hero change floors.
 */
#include "game/script/GameBlock6.h"

#include "engine/core/CreateWithInit.h"
#include "game/app/ResponderId.h"

namespace Qv {

namespace {

// The sunglasses: the spots of item 42's detail view report 42 × 1000 + k.
constexpr int sunglasses = 42;

}  // namespace

GameBlock6* GameBlock6::create() { return engine::createWithInit<GameBlock6>(); }

bool GameBlock6::init() {
    blockId = 6;
    return true;
}

// Lifting the curse sets flag 9 but leaves `cursed` true, so the flag has to win here. The block
// number is written out because the function is static and is called from block 7 too.
bool GameBlock6::stairsOpen() { return flagOf(6, 9) || !cursed; }

void GameBlock6::launch(int eventId) {
    pushSharedEvent(eventId);
    switch (eventId) {
    case 1:  // the stairs down to floor two
        if (stairsOpen()) pushChangeFloor(2);
        break;
    case 2:  // the statue
        pushMessage(10);
        // Cases that leave a picture open push no responder; event 49 does so when it hides the
        // picture.
        pushShowModule(5, 5);
        break;
    case 3:  // the pictures on the walls
    case 5:
    case 7:
        pushMessage(10);
        pushShowModule(5, 2);
        break;
    case 4:
    case 6:
        pushMessage(10);
        pushShowModule(5, 1);
        break;
    case 8:  // the chest with the first code lock
        // Flag 5 comes from event 54. Opening the lock does not show the picture by itself; the
        // next tap on the chest does.
        if (flag(5)) {
            pushShowModule(5, 4);
        } else {
            pushMessage(11);
            pushShowModule(9, 1);
        }
        break;
    case 9:
    case 10:
        pushMessage(10);
        pushShowModule(5, 3);
        break;
    case 11:  // the box with the second code lock
        // Three stages, the latest asked first because flag 6 stays set after flag 7: the lock,
        // then item 29 on the first tap after event 55 set flag 6, then words only.
        if (flag(7)) {
            pushMessage(6);
            pushMessage(9);
            pushResponder(1);
        } else if (flag(6)) {
            pushMessage(6);
            pushSimpleImage(121);
            pushMessage(7);
            pushAddItem(29);
            pushFlag(7);
            pushResponder(1);
        } else {
            pushMessage(6);
            pushMessage(4);
            pushShowModule(9, 2);
        }
        break;
    case 12:  // the one who waits for item 34
        if (getSelectedItemId() == 34) {
            pushMessage(20);
            pushFlag(4);
            pushRemoveItem(34);
            // The object moves off before it is removed, so its going is seen; load just removes
            // it by flag 4.
            pushMoveTo(12, {10, 28});
            pushWait(0.5f);
            pushRemoveObject(12);
            pushMessage(21);
        } else {
            pushMessage(3);
        }
        pushResponder(1);
        break;
    case 13:  // item 28 on the floor
        pushMessage(1);
        pushSimpleImage(123);
        pushAddItem(28);
        pushFlag(2);
        pushRemoveObject(13);
        pushMessage(2);
        pushResponder(1);
        break;
    case 14:  // the shelf with item 30
        pushMessage(13);
        // Flag 3 keeps item 30 from being handed out twice. The item is used at the stand of block
        // 9.
        if (flag(3)) {
            pushMessage(16);
        } else {
            pushSimpleImage(122);
            pushMessage(14);
            pushAddItem(30);
            pushFlag(3);
            pushMessage(15);
        }
        pushResponder(1);
        break;
    case 49:  // a picture closed
        pushHideModule(5);
        pushResponder(1);
        break;
    case 50:  // the notes on the pictures
        pushMessage(17);
        // The picture stays open under the note, so the script ends on responder 5 and not on 1.
        pushResponder(5);
        break;
    case 51:
        pushMessage(18);
        pushResponder(5);
        break;
    case 52:
        pushMessage(19);
        pushResponder(5);
        break;
    case 53:  // a code lock closed
        pushHideModule(9);
        pushResponder(1);
        break;
    case 54:  // the first code lock opened
        pushWait(0.5f);
        pushHideModule(9);
        pushMessage(12);
        pushFlag(5);
        pushResponder(1);
        break;
    case 55:  // the second code lock opened
        pushWait(0.5f);
        pushHideModule(9);
        pushSE(6);
        pushWait(0.5f);
        pushMessage(5);
        pushFlag(6);
        pushResponder(1);
        break;
    case 56:
        pushMessage(22);
        pushResponder(5);
        break;
    case 57:
        statueFace();
        break;
    default:
        break;
    }
    executeLaunchedEvent();
}

// Flag 8 says the curse was cast once and flag 9 that it was lifted. Flag 9 is asked first, since
// flag 8 is still set by then.
void GameBlock6::statueFace() {
    if (flag(9)) {
        pushMessage(28);
    } else if (flag(8)) {
        if (!cursed) {  // the curse of an earlier run, found again
            pushMessage(29);
            pushAchievement("floor3_statue_reset", 100);
            // This takes effect while the script is being built, not as one of its steps. From
            // here on stairsOpen is false, as flag 9 is not set in this branch.
            cursed = true;
        } else if (getSelectedItemId() == 47) {
            pushMessage(27);
            pushRemoveItem(47);
            pushFlag(9);
            pushAchievement("floor3_statue", 100);
        } else {
            pushMessage(26);
        }
    } else if (getSelectedItemId() == 26) {
        // The item casts the curse but is not taken away: the doors of block 8 open with the same
        // item.
        pushMessage(25);
        pushFlag(8);
        cursed = true;
    } else {
        pushMessage(17);
    }
    pushResponder(5);
}

void GameBlock6::launchItemDetailEvent(int eventId) {
    // Whole-number division drops the spot number: 42003 / 1000 is 42 and is handled here, while
    // 41003 gives 41 and goes to the base class.
    if (eventId / 1000 != sunglasses) {
        GameBlockAbstract::launchItemDetailEvent(eventId);
        return;
    }
    pushMessage(23);
    pushHideModule(5);
    pushSpecificEffect(3, 0);
    pushWait(2);
    pushMessage(24);
    pushAchievement("floor3_sunglasses", 100);
    pushResponder(1);
    executeSequenceIfAny();
}

void GameBlock6::launchOpeningEvent() {
    if (!flag(1)) pushFlag(1);
    pushBGMPlay(8);
    executeSequenceIfAny();
}

void GameBlock6::load() {
    // Removed without asking a flag, because the curse it belongs to is not saved with the story.
    pushRemoveItem(47);
    if (flag(2)) pushRemoveObject(13);
    if (flag(4)) pushRemoveObject(12);
    executeSequenceIfAny();
}

}  // namespace Qv
