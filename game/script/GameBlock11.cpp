/*
 * Runs the room before the last fight: the chest, the nest, the door and the stairs. launch()
 * copies block 11's flags, picks a branch and appends steps that it starts at the end. The door
 * leads from the code lock to the open door and on to a question, each shown as a module that a
 * later event hides. load() rebuilds the room and gives the items of the fight again, partly by
 * flags of blocks 6 and 10.
 */
#include "game/script/GameBlock11.h"

#include "engine/core/CreateWithInit.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"

namespace Qv {

namespace {

// The refusal that earns the achievement.
constexpr int refusalsForAchievement = 8;
// The item whose detail view, tapped, reveals the marks.
constexpr int revealItem = 42;

}  // namespace

GameBlock11* GameBlock11::create() { return engine::createWithInit<GameBlock11>(); }

bool GameBlock11::init() {
    blockId = 11;
    refusalCount = 0;
    return true;
}

// The copy covers block 11 only and does not follow pushFlag() steps appended later. Flags of
// other blocks are asked for directly by player and block number.
void GameBlock11::readFlags() {
    flags = ModelPlayerFlag::find(static_cast<unsigned int>(ModelPlayer::find().id), blockId);
}

bool GameBlock11::flag(unsigned int n) const { return ModelPlayerFlag::isFlaged(flags, n); }

void GameBlock11::launch(int eventId) {
    pushSharedEvent(eventId);
    readFlags();
    const auto playerId = static_cast<unsigned int>(ModelPlayer::find().id);
    switch (eventId) {
    case 1:  // the door to the boss room
        // Flag 5 is set when the lock is solved; from then on the door skips the lock and shows
        // module 4 at once.
        if (flag(5)) {
            pushMessage(24);
            pushShowModule(4, 1);
        } else {
            pushMessage(1);
            pushShowModule(9, 1);
        }
        break;
    case 2:  // the old banner
        pushMessage(13);
        pushResponder(1);
        break;
    case 3:  // the chest
        // The chest advances one stage per touch: it opens and sets flag 2, then gives item 44
        // with flag 3, then item 45 with flag 4. The latest flag is tested first because the
        // earlier ones stay set.
        if (flag(4)) {
            pushMessage(25);
        } else if (flag(3)) {
            // Item 45 also needs flag 7 of block 10, which is set there together with item 46.
            // Without it the chest stays at this stage.
            if (ModelPlayerFlag::isFlaged(playerId, 10, 7)) {
                pushMessage(19);
                pushSimpleImage(152);
                pushMessage(20);
                pushAddItem(45);
                pushFlag(4);
                pushMessage(21);
            } else {
                pushMessage(18);
            }
        } else if (flag(2)) {
            pushMessage(15);
            pushSimpleImage(151);
            pushMessage(16);
            pushAddItem(44);
            pushFlag(3);
            pushMessage(17);
        } else {
            pushMessage(15);
            pushWait(0.5f);
            pushSE(6);
            pushChangeObjectFrame(4, 2);
            pushWait(0.5f);
            pushMessage(22);
            pushFlag(2);
        }
        pushResponder(1);
        break;
    case 4:  // the sleeping creature's nest
        if (flag(1)) {
            pushMessage(7);
            pushMessage(14);
        } else if (getSelectedItemId() == 36) {
            pushMessage(8);
            pushWait(0.5f);
            pushSE(6);
            pushWait(0.5f);
            pushAddObject(3);
            pushMessage(9);
            pushTurn(0, 2);
            pushWalk(0);
            pushJump(0, 60);
            pushWait(0.4f);
            pushMessage(10);
            pushJump(3, 20);
            pushMessage(11);
            pushSimpleImage(150);
            pushAddItem(43);
            pushFlag(1);
            pushRemoveItem(36);
            pushMessage(12);
        } else {
            pushMessage(7);
        }
        pushResponder(1);
        break;
    case 5:  // the stairs down, left
        pushMoveTo(0, {4, 16});
        pushChangeFloor(3);
        break;
    case 6:  // the code lock closed
        pushHideModule(9);
        pushResponder(1);
        break;
    case 7:  // the code lock solved: floor four is cleared
        pushWait(1);
        pushSE(5);
        pushHideModule(9);
        pushShowModule(4, 1);
        pushWait(1);
        pushMessage(3);
        pushAchievement("clear_4", 100);
        pushFlag(5);
        // Module 4 is still shown, so the list ends with responder 4. Event 8 hides the module and
        // goes back to 1.
        pushResponder(4);
        break;
    case 8:  // the open door closed again
        pushHideModule(4);
        pushResponder(1);
        break;
    case 9:  // the open door tapped: go in?
        pushShowModule(2, 4);
        pushShowModule(6, 1);
        break;
    case 10:  // not yet
        ++refusalCount;
        pushHideModule(6);
        pushHideModule(2);
        pushMessage(5);
        // Equality gives the achievement on the eighth refusal only; the seventh and the ninth
        // bring just message 5.
        if (refusalCount == refusalsForAchievement) {
            pushMessage(26);
            pushAchievement("floor4_escape_8", 100);
        }
        pushResponder(4);
        break;
    case 11:  // into the boss room
        pushHideModule(6);
        pushHideModule(2);
        pushHideModule(4);
        pushWait(1);
        pushBGMStop();
        pushSE(5);
        pushRemoveObject(1);
        pushRemoveObject(2);
        pushWait(2);
        pushSpecificEffect(7, 300);
        pushMoveTo(0, {4, 10});  // the walk ends on the transfer tile into block 12
        break;
    case 12:  // the stairs down, right
        pushMoveTo(0, {5, 16});
        pushChangeFloor(3);
        break;
    default:
        break;
    }
    executeLaunchedEvent();
}

void GameBlock11::launchItemDetailEvent(int eventId) {
    // Whole-number division leaves the item: 42017 / 1000 is 42, while 41999 gives 41 and goes to
    // the base class. The last three digits are not examined.
    if (eventId / 1000 != revealItem) {
        GameBlockAbstract::launchItemDetailEvent(eventId);
        return;
    }
    pushMessage(23);
    pushHideModule(5);
    pushAddObject(6);
    pushAddObject(7);
    pushResponder(1);
    executeSequenceIfAny();
}

void GameBlock11::launchOpeningEvent() {
    pushBGMPlay(9);
    pushResponder(1);
    executeSequenceIfAny();
}

void GameBlock11::load() {
    readFlags();
    // The torches flicker for ever.
    pushAnimateObject(10, {1, 2}, 0.5f, -1);
    pushAnimateObject(11, {1, 2}, 0.5f, -1);
    pushAnimateObject(25, {1, 2}, 0.5f, -1);
    pushAnimateObject(26, {1, 2}, 0.5f, -1);
    pushChangeObjectZOrder(8, 500);
    pushChangeObjectZOrder(8, 600);
    if (flag(2)) pushChangeObjectFrame(4, 2);
    if (flag(1)) pushAddObject(3);
    const auto playerId = static_cast<unsigned int>(ModelPlayer::find().id);
    // Block 12 removes items 28, 44, 45 and 46 when they are used, so a second attempt would lack
    // them without these lines. Items 44, 45 and 46 are tied to the flags set when they were first
    // given.
    if (flag(4)) pushAddItem(45);
    if (flag(3)) pushAddItem(44);
    if (ModelPlayerFlag::isFlaged(playerId, 6, 2)) pushAddItem(28);
    if (ModelPlayerFlag::isFlaged(playerId, 10, 7)) pushAddItem(46);
    executeSequenceIfAny();
}

}  // namespace Qv
