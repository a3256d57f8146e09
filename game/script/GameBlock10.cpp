/*
 * Opens the way to the altar, collects four items there and hands out item 46. launch() passes
 * taps on the six emblems to emblemEvent() and offerings to altar(); both append steps that
 * launch() starts at the end. Progress runs through flag 1 for the emblems, flags 2 to 5 for the
 * offerings, flag 6 once all are given and flag 7 when the code lock has been opened.
 */
#include "game/script/GameBlock10.h"

#include <algorithm>
#include <iterator>

#include "engine/core/CreateWithInit.h"

namespace Qv {

namespace {

// What the solved emblems place.
constexpr int openedObjects[] = {48, 49, 50, 51};
// The altar's items and the flag each sets, in the order of the flags.
struct Offering {
    int itemId;
    unsigned int flag;
};
constexpr Offering offerings[] = {{2, 2}, {12, 3}, {31, 4}, {38, 5}};
// This is the number of a flag, not a count of items.
constexpr unsigned int allOffered = 6;

}  // namespace

GameBlock10* GameBlock10::create() { return engine::createWithInit<GameBlock10>(); }

bool GameBlock10::init() {
    blockId = 10;
    // The two tables form pairs by position: object 42 needs frame 2, object 47 frame 5. load()
    // uses one index for both, so they must stay equally long.
    emblemObjectIds = {42, 43, 44, 45, 46, 47};
    collectFrames = {2, 4, 3, 6, 1, 5};
    return true;
}

void GameBlock10::launch(int eventId) {
    pushSharedEvent(eventId);
    switch (eventId) {
    case 42:
    case 43:
    case 44:
    case 45:
    case 46:
    case 47:
        // Events 42 to 47 become table positions 0 to 5. Once flag 1 is set the emblems no longer
        // turn.
        if (flag(1))
            pushMessage(5);
        else
            emblemEvent(emblemObjectIds[static_cast<size_t>(eventId - 42)]);
        pushResponder(1);
        break;
    case 48:  // the altar
        if (flag(7)) {
            pushMessage(5);
            pushResponder(1);
        } else if (flag(allOffered)) {
            pushMessage(10);
            pushShowModule(9, 1);
        } else {
            altar();
        }
        break;
    case 49:  // the code lock closed
        pushHideModule(9);
        pushResponder(1);
        break;
    case 50:  // the code lock opened
        pushWait(0.5f);
        pushHideModule(9);
        pushChangeObjectFrame(48, 2);
        pushMessage(11);
        pushWait(0.5f);
        pushSE(6);
        pushWait(0.5f);
        pushMessage(12);
        pushSimpleImage(135);
        pushMessage(13);
        pushAddItem(46);
        pushFlag(7);
        pushResponder(1);
        break;
    default:
        break;
    }
    executeLaunchedEvent();
}

void GameBlock10::emblemEvent(int objectId) {
    if (!turnFramePiece({emblemObjectIds, collectFrames, emblemFirstFrame, emblemLastFrame, 9, true}, objectId)) {
        pushResponder(1);
        return;
    }
    pushWait(0.5f);
    pushMessage(1);
    pushWait(0.5f);
    pushSE(5);
    for (int id : openedObjects) pushAddObject(id);
    pushJump(0, 60);
    pushWait(0.5f);
    pushMessage(2);
    pushFlag(1);
}

void GameBlock10::altar() {
    const int selected = getSelectedItemId();
    const auto offering = std::find_if(std::begin(offerings), std::end(offerings),
                                       [selected](const Offering& o) { return o.itemId == selected; });
    if (offering == std::end(offerings)) {
        pushMessage(6);
        pushResponder(1);
        return;
    }
    pushFlag(static_cast<int>(offering->flag));
    // The flag for the current item has only been appended as a step, so that item counts by
    // comparison. With flags 2, 3 and 5 set, offering item 31 adds flag 4 and completes the altar.
    const bool complete = std::all_of(std::begin(offerings), std::end(offerings), [&](const Offering& o) {
        return o.flag == offering->flag || flag(o.flag);
    });
    if (complete) pushFlag(static_cast<int>(allOffered));
    pushRemoveItem(selected);
    pushMessage(7);
    if (complete) {
        pushWait(0.5f);
        pushSE(5);
        pushWait(0.5f);
        pushMessage(9);
    } else {
        pushMessage(8);
    }
    pushResponder(1);
}

void GameBlock10::load() {
    if (flag(1)) {
        for (size_t i = 0; i < emblemObjectIds.size(); ++i)
            pushChangeObjectFrame(emblemObjectIds[i], collectFrames[i]);
        for (int id : openedObjects) pushAddObject(id);
    }
    executeSequenceIfAny();
}

}  // namespace Qv
