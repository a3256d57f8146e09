/*
 * Queues the steps for the events of the secret room: remarks, three pictures, two switches and a
 * box holding item 48. launch executes the queue after its switch statement, and
 * launchOnTransfered and load execute their own. No story flag is used here; holding item 48 is
 * the only record that the box was opened.
 */
#include "game/script/GameBlock5.h"

#include "engine/core/CreateWithInit.h"
#include "game/script/FloorTwoScript.h"

namespace Qv {

namespace {

constexpr int box = 211;
// The word of switch o is message o − 196.
constexpr int switchMessageOffset = 196;

}  // namespace

GameBlock5* GameBlock5::create() { return engine::createWithInit<GameBlock5>(); }

bool GameBlock5::init() {
    blockId = 5;
    return true;
}

void GameBlock5::launch(int eventId) {
    pushSharedEvent(eventId);
    switch (eventId) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 6: {
        // Indexed by the event number itself. The zeros at 0 and 3 only fill gaps, as event 3 has
        // its own case.
        static constexpr int messages[] = {0, 9, 8, 0, 7, 5, 6};
        pushMessage(messages[eventId]);
        pushResponder(1);
        break;
    }
    case 3:
        pushMessage(10);
        pushJump(0, 80);
        pushWait(0.5f);
        pushMessage(11);
        pushResponder(1);
        break;
    case 7:
    case 8:
    case 9: {  // the three pictures
        static constexpr int pictures[] = {1, 2, 3};
        pushMessage(1);
        pushShowModule(5, pictures[eventId - 7]);
        break;
    }
    case 10:  // a picture closed
        pushHideModule(5);
        pushResponder(1);
        break;
    case 11:
    case 12:
    case 13: {
        static constexpr int words[] = {2, 3, 4};
        pushMessage(words[eventId - 11]);
        pushResponder(5);
        break;
    }
    case 14:
    case 15:
        pushSwitch(eventId == 14 ? 209 : 210);
        break;
    case 16:  // the little box
        pushMessage(12);
        // Keeps the item from being given twice; load makes the same test to show the box open.
        if (FloorTwoScript::holds(48)) {
            pushMessage(16);
        } else {
            pushWait(0.5f);
            pushChangeObjectFrame(box, 2);
            pushSE(6);
            pushWait(0.5f);
            pushSimpleImage(77);
            pushMessage(15);
            pushAddItem(48);
        }
        pushResponder(1);
        break;
    default:
        break;
    }
    executeLaunchedEvent();
}

// The switch goes to frame 2 and back to 1 and nothing is recorded, so it can be used again.
// Object 209 speaks message 13, object 210 message 14.
void GameBlock5::pushSwitch(int object) {
    pushMessage(12);
    pushWait(0.5f);
    pushChangeObjectFrame(object, 2);
    pushSE(6);
    pushWait(0.5f);
    pushMessage(object - switchMessageOffset);
    pushWait(0.5f);
    pushChangeObjectFrame(object, 1);
    pushSE(6);
    pushWait(0.5f);
    pushResponder(1);
}

void GameBlock5::launchOnTransfered() {
    pushAchievement("floor3_enter_secret", 100);
    executeSequence();
}

void GameBlock5::load() {
    pushAnimateObject(200, {1, 2, 3}, 0.5f, -1);
    pushAnimateObject(203, {1, 2, 3}, 0.5f, -1);
    pushChangeObjectZOrder(200, 300);
    // The frame set by event 16 has to be restored on loading.
    if (FloorTwoScript::holds(48)) pushChangeObjectFrame(box, 2);
    executeSequenceIfAny();
}

}  // namespace Qv
