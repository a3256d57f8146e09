/*
 * Builds the scripts of block 7, chiefly the puzzle of the four statues. Events 66 and 67 set
 * statues 19 and 20 in place and mark them with flags 3 and 4; once both flags are set, a tap
 * turns a statue, and the solving tap sets flag 5. The helpers only append steps, and launch
 * starts the queue after its switch. load rebuilds positions and frames from the same flags, so a
 * change to the puzzle's outcome has to be made in both paths. Stairs and item 47 depend on the
 * curse kept in block 6.
 */
#include "game/script/GameBlock7.h"

#include "engine/core/CreateWithInit.h"
#include "game/script/GameBlock6.h"

namespace Qv {

namespace {

// The moving statues and what the floor shows once the puzzle is solved.
constexpr int statueA = 19;
constexpr int statueB = 20;
// Added both by the solving tap and by load, so a restored floor shows the same objects as one
// just cleared.
constexpr int clearObjects[] = {16, 56, 57, 58};

}  // namespace

GameBlock7* GameBlock7::create() { return engine::createWithInit<GameBlock7>(); }

bool GameBlock7::init() {
    blockId = 7;
    // The two lists are matched by index: 17 needs frame 2, 19 needs 3, 20 needs 6 and 18 needs 6.
    // They are static and assigned whole, so creating the block again does not lengthen them.
    statueObjectIds = {17, 19, 20, 18};
    statueCollectFrames = {2, 3, 6, 6};
    return true;
}

void GameBlock7::launch(int eventId) {
    pushSharedEvent(eventId);
    switch (eventId) {
    case 15:  // the pedestal with item 33
        pushMessage(5);
        if (flag(2)) {
            pushMessage(8);
        } else {
            pushSimpleImage(125);
            pushMessage(6);
            pushAddItem(33);
            pushFlag(2);
            pushMessage(7);
        }
        pushResponder(1);
        break;
    case 16:  // the stairs up
        if (GameBlock6::stairsOpen()) pushChangeFloor(4);
        break;
    case 17:
    case 18:
    case 19:
    case 20:
        // For the statues the event number is also the object id, so it is passed on unchanged.
        statue(eventId);
        break;
    case 56:
        pushMessage(9);
        pushShowModule(5, 2);
        break;
    case 57:  // the box with the code lock
        pushMessage(1);
        if (flag(1)) {
            pushMessage(16);
            pushResponder(1);
        } else {
            pushMessage(15);
            pushShowModule(9, 1);
        }
        break;
    case 58:  // the keeper of item 47
        if (GameBlock6::cursed) {
            pushMessage(22);
            pushAddItem(47);
        } else {
            pushMessage(11);
        }
        pushResponder(1);
        break;
    case 59:  // a picture closed
        pushHideModule(5);
        pushResponder(1);
        break;
    case 60:
        pushHideModule(5);
        pushShowModule(9, 1);
        break;
    case 61:
        pushMessage(2);
        pushResponder(5);
        break;
    case 62:  // the code lock closed
        pushHideModule(9);
        pushResponder(1);
        break;
    case 63:  // the code lock opened
        pushWait(0.5f);
        pushHideModule(9);
        pushSE(6);
        // Objects 52 and 53 are also barriers of block 8, which reads flag 1 of this block to give
        // them this frame again when it puts them back.
        pushChangeObjectFrame(52, 2);
        pushChangeObjectFrame(53, 2);
        pushWait(0.5f);
        pushSimpleImage(124);
        pushAddItem(31);
        pushFlag(1);
        pushMessage(4);
        pushResponder(1);
        break;
    case 64:
        pushMessage(10);
        pushResponder(5);
        break;
    case 65:
        pushMessage(13);
        pushResponder(5);
        break;
    case 66:
        // Statue 19 owns flag 3 and statue 20 owns flag 4; the calls for the two mirror each
        // other.
        setStatue(statueA, 3, 4);
        break;
    case 67:
        setStatue(statueB, 4, 3);
        break;
    case 68:
        pushMessage(14);
        pushResponder(5);
        break;
    case 69:  // the two steps of the stairs
        if (GameBlock6::stairsOpen()) {
            pushMoveTo(0, {13, 17});
            pushChangeFloor(4);
        }
        break;
    case 70:
        if (GameBlock6::stairsOpen()) {
            pushMoveTo(0, {14, 17});
            pushChangeFloor(4);
        }
        break;
    default:
        break;
    }
    executeLaunchedEvent();
}

void GameBlock7::statue(int objectId) {
    // Asked first because flags 3 and 4 are still set after the puzzle is solved; asked later, a
    // tap would turn a solved statue again.
    if (flag(5)) {
        pushMessage(12);
        pushMessage(21);
        pushResponder(1);
        return;
    }
    const bool aSet = flag(3);
    const bool bSet = flag(4);
    if (aSet && bSet) {
        statueEvent(objectId);
        return;
    }
    pushMessage(12);
    // With only flag 3 set, a tap on 19 shows picture 6 and a tap on 20 shows picture 5; statues
    // 17 and 18 show picture 3.
    if ((objectId == statueA && aSet) || (objectId == statueB && bSet))
        pushShowModule(5, 6);
    else if (objectId == statueA)
        pushShowModule(5, 4);
    else if (objectId == statueB)
        pushShowModule(5, 5);
    else
        pushShowModule(5, 3);
}

void GameBlock7::setStatue(int objectId, unsigned int flagOwn, unsigned int flagOther) {
    const int selected = getSelectedItemId();
    // Either item fits either statue, and the one used is taken away, which leaves the other for
    // the second statue.
    if (selected == 35 || selected == 39) {
        pushMessage(17);
        pushFlag(static_cast<int>(flagOwn));
        pushRemoveItem(selected);
        pushChangeObjectFrame(objectId, 4);
        pushHideModule(5);
        // Only the other statue's flag is asked, since this script is already setting the statue's
        // own. The second statue placed therefore starts the finale, whichever it is.
        if (flag(flagOther))
            statuesFinale();
        else
            pushShowModule(5, 6);
    } else if (flag(flagOwn)) {
        pushMessage(14);
        pushResponder(5);
    } else {
        pushMessage(23);
        pushResponder(5);
    }
}

void GameBlock7::statuesFinale() {
    pushSimpleImage(134);
    placeStatues(true);
    pushWait(0.5f);
    pushMessage(18);
    pushResponder(1);
}

void GameBlock7::placeStatues(bool withSound) {
    pushChangeObjectAddress(19, {12, 13});
    pushChangeObjectAddress(20, {15, 13});
    if (withSound) pushSE(5);
    // None of these start frames is a solving one: 17 shows 3 and needs 2, 19 shows 4 and needs 3,
    // 20 shows 4 and needs 6, 18 shows 5 and needs 6.
    pushChangeObjectFrame(17, 3);
    pushChangeObjectFrame(19, 4);
    pushChangeObjectFrame(20, 4);
    pushChangeObjectFrame(18, 5);
}

void GameBlock7::statueEvent(int objectId) {
    // A false result means the statues do not all match yet, so the script just gives control
    // back. The steps below run for the solving tap.
    if (!turnFramePiece({statueObjectIds, statueCollectFrames, statueFirstFrame, statueLastFrame, 4, false}, objectId)) {
        pushResponder(1);
        return;
    }
    pushWait(0.5f);
    pushMessage(19);
    pushWait(0.5f);
    pushSE(5);
    for (int id : clearObjects) pushAddObject(id);
    pushWait(0.5f);
    pushMessage(20);
    pushBGMStop();
    pushSE(8);
    pushSpecificEffect(1, 0);
    pushWait(5);
    pushAchievement("clear_3", 100);
    pushBGMPlayBack();
    pushWalk(0);
    // From here on statue answers taps with words, and load shows the solved frames.
    pushFlag(5);
    pushResponder(1);
}

void GameBlock7::load() {
    const bool aSet = flag(3);
    const bool bSet = flag(4);
    if (aSet) pushChangeObjectFrame(19, 4);
    if (bSet) pushChangeObjectFrame(20, 4);
    // The flags do not hold the turns made so far, so an unfinished puzzle begins again from the
    // start frames.
    if (aSet && bSet) placeStatues(false);
    // Has to follow placeStatues, whose start frames it replaces: statue 17, for one, goes from
    // frame 3 to frame 2.
    if (flag(5)) {
        for (size_t i = 0; i < statueObjectIds.size(); ++i)
            pushChangeObjectFrame(statueObjectIds[i], statueCollectFrames[i]);
        for (int id : clearObjects) pushAddObject(id);
    }
    executeSequenceIfAny();
}

}  // namespace Qv
