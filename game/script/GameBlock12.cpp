/*
 * Plays the last fight. The item the player chooses is kept while a question is shown, and the
 * yes, event 1, hands it to the function for the current phase. Item 42 leads from the flash phase
 * to the boss, the clear scene to Kodora, and item 45 or event 14 to falling. launch() may be
 * called while a script is running, and then its steps join that script. Nothing here is saved as
 * a flag, so a new instance starts the fight from the beginning.
 */
#include "game/script/GameBlock12.h"

#include <iterator>

#include "engine/core/CreateWithInit.h"
#include "game/floor/GameFloor4.h"
#include "game/persistence/ModelPlayer.h"

namespace Qv {

GameBlock12* GameBlock12::create() { return engine::createWithInit<GameBlock12>(); }

bool GameBlock12::init() {
    blockId = 12;
    phase = phaseFlash;
    pendingItemId = 0;
    return true;
}

void GameBlock12::launch(int eventId) {
    // Taken before anything is appended, because afterwards the list would look busy even if
    // nothing had been playing. When it is true, the new steps belong to the script in progress
    // and must not be started a second time.
    bool running = !eventSequence.empty();
    switch (eventId) {
    case 1:  // yes: use the item
        pushHideModule(2);
        pushHideModule(6);
        // The phase counts at the moment of the answer, not of the question. Falling has no case
        // of its own and is reached through default.
        switch (phase) {
        case phaseFlash: useItemInFlash(pendingItemId); break;
        case phaseBoss: useItemToBoss(pendingItemId); break;
        case phaseKodora: useItemForKodora(pendingItemId); break;
        default: useItemOnFalling(pendingItemId); break;
        }
        break;
    case 2:  // no
        pushHideModule(2);
        pushHideModule(6);
        pushResponder(1);
        break;
    case 3: case 4: case 5: case 6: case 7: case 8:  // an emblem button; floor four answers
        // No step is appended here. If the floor delegate is null or another kind of floor, the
        // cast yields null and the tap is ignored.
        if (auto* floor = dynamic_cast<GameFloor4*>(floorDelegate))
            floor->enterEmblem(eventId + emblemOfEvent, eventId + buttonOfEvent);
        break;
    case 9:  // the right emblem
        pushResponder(1);
        break;
    case 10:  // a wrong emblem: the boss strikes
        pushWait(0.2f);
        pushSpecificEffect(11, 0);
        pushWait(1);
        pushResponder(1);
        break;
    case 11:  // a sequence entered, more to come
        pushWait(1);
        pushSpecificEffect(12, 0);
        pushWait(0.4f);
        // All six buttons go to frame 1, which emblemFrames() gives to none of them, and get their
        // own frames back after the effect.
        for (int button = 27; button <= 32; ++button) pushChangeObjectFrame(button, 1);
        pushSpecificEffect(8, 0);
        pushWait(1.4f);
        emblemFrames();
        pushSpecificEffect(10, 0);
        pushWait(1);
        pushResponder(1);
        break;
    case 12:
        clearScene();
        // clearScene() has thrown the old list away, so no running script is left to reach the new
        // steps. They have to be started like a fresh script.
        running = false;
        break;
    case 13:  // the boss gauge is full
        pushWait(0.2f);
        pushSpecificEffect(16, 0);
        pushWait(2);
        pushMessage(63);
        pushSpecificEffect(17, 0);
        pushWait(0.2f);
        pushSE(11);
        pushMessage(64);
        pushWait(1);
        pushMessage(65);
        pushAchievement("bad_end_11", 100);
        pushGameOver();
        break;
    case 14:  // Kodora turned back into himself, alone
        // Using item 45 sets the falling phase at once, so an event 14 that arrives afterwards
        // adds nothing and the scene of Kodora alone is not played as well.
        if (phase == phaseFalling) break;
        pushHideModule(6);
        pushHideModule(2);
        pushMessage(68);
        pushRemoveObject(9);
        fall();
        pushMessage(72);
        // Set while the list is built, before its steps run, so an item confirmed after this goes
        // to useItemOnFalling().
        phase = phaseFalling;
        pushResponder(1);
        break;
    case 15:  // Kodora caught the wand
        fall();
        pushMessage(73);
        pushSpecificEffect(21, 0);
        pushWait(2);
        pushRemoveItem(44);
        pushWait(2);
        pushMessage(78);
        pushCredit(2);
        break;
    default:
        break;
    }
    // A running script reaches what was appended by itself.
    if (running) return;
    executeLaunchedEvent();
}

void GameBlock12::launchWithItemId(int itemId) {
    if (!eventSequence.empty()) return;  // the question waits until the running script has ended
    // The answer arrives as event 1 without an item number, so the item has to be stored here.
    pendingItemId = itemId;
    pushShowModule(2, 60);
    pushShowModule(6, 1);
    executeSequence();
}

void GameBlock12::launchOnTransfered() {
    pushWait(0.1f);
    pushWait(0.1f);
    pushWait(0.1f);
    pushWait(0.5f);
    pushMoveTo(0, {4, 8});
    pushWait(2);
    pushMessage(1);
    pushWait(0.5f);
    pushBGMPlay(11);
    pushSpecificEffect(5, 0);
    pushWait(2);
    pushMessage(54);
    pushResponder(1);
    executeSequenceIfAny();
}

void GameBlock12::load() {
    pushAnimateObject(33, {1, 2, 3}, 0.25f, -1);
    executeSequenceIfAny();
}

// The six buttons show frames 2 to 7, one each. The arrangement is the same when the boss first
// appears and after each entered sequence.
void GameBlock12::emblemFrames() {
    pushChangeObjectFrame(27, 6);
    pushChangeObjectFrame(28, 2);
    pushChangeObjectFrame(29, 4);
    pushChangeObjectFrame(30, 3);
    pushChangeObjectFrame(31, 7);
    pushChangeObjectFrame(32, 5);
}

// Holds the part that events 14 and 15 share. It ends without a responder step, because both
// callers go on with steps of their own.
void GameBlock12::fall() {
    pushWait(0.5f);
    pushMessage(69);
    pushWait(0.5f);
    pushBGMPlay(12);
    pushWait(0.5f);
    pushMessage(70);
    pushSpecificEffect(20, 0);
    pushWait(2);
    pushMessage(71);
    pushWait(0.5f);
}

void GameBlock12::clearScene() {
    // The boss is beaten: whatever script was in progress gives way to the clear scene.
    eventSequence.clear();
    currentSequence = 0;
    pushSpecificEffect(25, 0);
    pushWait(1);
    pushAchievement("clear_5", 100);
    pushSpecificEffect(13, 0);
    pushWait(1);
    pushMessage(66);
    pushSE(13);
    pushSpecificEffect(14, 0);
    pushMessage(67);
    pushBGMStop();
    pushSpecificEffect(15, 0);
    phase = phaseKodora;
    pushResponder(1);
}

// Needs item 28, which the caller has checked, and takes it away. The phase stays phaseBoss, so
// the fight goes on. Object 9, added here, is the one event 14 removes again.
void GameBlock12::rescue() {
    pushAddObject(34);
    pushMoveTo(34, {4, 7});
    pushWait(0.5f);
    pushMessage(61);
    pushWait(0.5f);
    pushRemoveItem(28);
    pushAddObject(9);
    pushMoveTo(9, {5, 8});
    pushTurn(9, 4);
    pushWalk(9);
    pushTurn(0, 3);
    pushWalk(0);
    pushJump(0, 40);
    pushWait(0.5f);
    pushMessage(58);
    pushTurn(0, 2);
    pushTurn(9, 2);
    pushWalk(0);
    pushWalk(9);
    pushWait(0.5f);
    pushSpecificEffect(9, 0);
    pushMessage(59);
    pushSpecificEffect(10, 0);
    pushWait(1);
    pushSpecificEffect(24, 0);
    pushResponder(1);
}

void GameBlock12::badEnd(int number) {
    // Steps keep achievement names as literals.
    static constexpr const char* names[] = {"",         "bad_end_1", "bad_end_2", "bad_end_3",
                                            "bad_end_4", "bad_end_5", "bad_end_6", "bad_end_7",
                                            "bad_end_8", "bad_end_9", "bad_end_10", "bad_end_11"};
    // Number 9 picks names[9], which is bad_end_9. A number below 1 or above 11 gives no
    // achievement, but the ending is still played.
    if (number > 0 && number < static_cast<int>(std::size(names))) pushAchievement(names[number], 100);
    closing();
}

// The effect depends on the phase at the time of the call. The list ends in a game over without a
// responder step, so callers put nothing after it.
void GameBlock12::closing() {
    pushWait(1);
    if (phase == phaseFlash) {
        pushSpecificEffect(7, 603);
    } else {
        pushChangeObjectZOrder(0, 500);
        pushSpecificEffect(5, 0);
    }
    pushWait(2);
    pushMessage(100);
    pushGameOver();
}

// Holds the items whose scene is the same in the flash and boss phases; only closing() still
// differs by phase. False means that nothing was appended, and the callers then go straight to
// closing().
bool GameBlock12::useItemInEitherPhase(int itemId) {
    switch (itemId) {
    case 2:
        pushMessage(2);
        pushWait(1);
        pushMessage(3);
        badEnd(9);
        return true;
    // Items 5 and 6, given in the opening of block 1, lead to the credits instead of a game over.
    case 5:
        pushMessage(47);
        pushWait(0.5f);
        pushMessage(48);
        pushWait(0.5f);
        pushMessage(49);
        pushAchievement("end_2", 100);
        pushCredit(3);
        return true;
    case 6:
        pushMessage(50);
        pushWait(0.5f);
        pushMessage(51);
        pushWait(0.5f);
        pushMessage(52);
        pushAchievement("end_3", 100);
        pushCredit(3);
        return true;
    case 12:
        pushMessage(4);
        pushWait(1);
        pushMessage(5);
        badEnd(9);
        return true;
    case 26:
        pushMessage(6);
        pushWait(0.5f);
        pushMessage(7);
        pushWait(1);
        pushMessage(8);
        pushJump(0, 40);
        pushWait(0.4f);
        pushJump(0, 40);
        pushWait(0.4f);
        pushMessage(9);
        pushWait(0.5f);
        pushMessage(10);
        pushWait(0.5f);
        pushMessage(11);
        pushWait(0.5f);
        pushMessage(13);
        badEnd(2);
        return true;
    case 28:
        pushMessage(14);
        pushWait(0.5f);
        pushMessage(15);
        pushJump(0, 40);
        pushWait(0.5f);
        pushMessage(16);
        pushWait(0.5f);
        pushMessage(17);
        badEnd(3);
        return true;
    case 31:
        pushMessage(18);
        pushWait(3);
        pushMessage(19);
        badEnd(4);
        return true;
    case 33:
        pushMessage(20);
        pushWait(1);
        pushMessage(21);
        pushWait(0.5f);
        pushMessage(22);
        badEnd(9);
        return true;
    case 37:
        pushMessage(28);
        pushWait(0.5f);
        pushSE(2);
        pushWait(1);
        pushMessage(29);
        pushJump(0, 40);
        pushWait(0.5f);
        pushMessage(30);
        badEnd(9);
        return true;
    case 38:
        pushMessage(31);
        pushWait(0.5f);
        pushMessage(32);
        pushWait(1);
        pushMessage(33);
        badEnd(6);
        return true;
    case 40:
        pushMessage(34);
        pushWait(0.5f);
        pushMessage(21);
        pushWait(0.5f);
        pushMessage(22);
        badEnd(9);
        return true;
    case 43:
        pushMessage(38);
        pushWait(0.5f);
        pushMessage(39);
        badEnd(9);
        return true;
    case 45:
        pushMessage(42);
        pushWait(0.5f);
        pushMessage(43);
        badEnd(9);
        return true;
    default:
        return false;
    }
}

void GameBlock12::useItemInFlash(int itemId) {
    switch (itemId) {
    case 36:  // the creature runs up from the antechamber
        pushMessage(23);
        pushWait(0.5f);
        pushMessage(24);
        pushSE(6);
        pushAddObject(3);
        for (engine::Vec2 cell : {engine::Vec2{5, 11}, {5, 10}, {5, 9}, {5, 8}, {5, 7}, {4, 7}}) {
            pushMoveTo(3, cell);
            pushChangeObjectZOrder(3, 601);
        }
        pushTurn(3, 1);
        pushWalk(3);
        pushWait(0.5f);
        pushJump(3, 40);
        pushWait(0.5f);
        pushMessage(25);
        pushWait(0.5f);
        pushMessage(26);
        pushWait(1);
        // badEnd(5) would not give this order: it puts the achievement before the effect, while
        // here the effect and message 27 come first.
        pushSpecificEffect(7, 603);
        pushWait(2);
        pushMessage(27);
        pushAchievement("bad_end_5", 100);
        pushMessage(100);
        pushGameOver();
        break;
    case 41:
        pushMessage(35);
        pushWait(1);
        pushSpecificEffect(7, 603);
        pushWait(2);
        pushMessage(36);
        pushAchievement("bad_end_7", 100);
        pushGameOver();
        break;
    // The only item that carries the fight on from this phase; the others end in a game over or,
    // for items 5 and 6, in the credits. Item 42 is not removed, and using it again on the boss
    // leads to bad_end_9.
    case 42:  // the wand lights the room: the boss shows itself
        pushMessage(37);
        pushSpecificEffect(6, 0);
        pushWait(2);
        pushSpecificEffect(8, 0);
        pushWait(1.4f);
        emblemFrames();
        pushMessage(53);
        phase = phaseBoss;
        pushResponder(1);
        break;
    case 44:
        pushMessage(40);
        pushWait(1);
        pushSpecificEffect(7, 603);
        pushWait(2);
        pushMessage(41);
        pushAchievement("bad_end_9", 100);
        pushGameOver();
        break;
    case 46:
        pushMessage(44);
        pushWait(1);
        pushMessage(45);
        pushWait(0.5f);
        pushRemoveObject(0);
        pushMessage(46);
        badEnd(8);
        break;
    case 48:
        pushMessage(79);
        closing();
        break;
    default:
        // An item without a scene still ends the fight: closing() follows with no achievement.
        if (!useItemInEitherPhase(itemId)) closing();
        break;
    }
}

void GameBlock12::useItemToBoss(int itemId) {
    switch (itemId) {
    case 36:
        pushMessage(23);
        pushWait(0.5f);
        pushMessage(24);
        pushSE(6);
        pushAddObject(3);
        pushMoveTo(3, {4, 6});
        pushTurn(3, 1);
        pushWalk(3);
        pushWait(0.5f);
        pushJump(3, 40);
        pushMessage(25);
        pushWait(0.5f);
        pushMessage(26);
        pushWait(2);
        pushMessage(27);
        badEnd(5);
        break;
    case 41:
        pushMessage(35);
        pushWait(1);
        pushSpecificEffect(5, 0);
        pushWait(2);
        pushMessage(36);
        pushAchievement("bad_end_7", 100);
        pushGameOver();
        break;
    case 42:
        pushMessage(55);
        pushWait(0.5f);
        pushMessage(56);
        badEnd(9);
        break;
    case 44:
        pushMessage(40);
        pushWait(1);
        pushSpecificEffect(5, 0);
        pushWait(2);
        pushMessage(41);
        pushAchievement("bad_end_9", 100);
        pushGameOver();
        break;
    case 46:  // the rope
        pushRemoveItem(46);
        pushMessage(57);
        pushWait(0.5f);
        // Of the items used on the boss, only 46 with item 28 in hand lets the fight go on.
        // Without item 28 the rope leads to bad_end_1.
        if (ModelPlayer::hasItem(ModelPlayer::find(), 28)) {
            rescue();
        } else {
            pushMessage(62);
            badEnd(1);
        }
        break;
    case 48:
        pushMessage(80);
        closing();
        break;
    default:
        if (!useItemInEitherPhase(itemId)) closing();
        break;
    }
}

// Item 45 switches the phase at once, so the next item is judged by useItemOnFalling(). Any other
// item is not removed and leaves the phase as it is.
void GameBlock12::useItemForKodora(int itemId) {
    if (itemId == 45) {
        pushRemoveItem(45);
        pushMessage(77);
        pushSpecificEffect(18, 0);
        phase = phaseFalling;
    } else {
        pushSpecificEffect(19, 0);
    }
}

// Item 44 is the only one that leads to the credits here; everything else ends with bad_end_10.
// Block 11 hands item 44 back when it loads, so it is there for another attempt.
void GameBlock12::useItemOnFalling(int itemId) {
    if (itemId == 44) {
        pushMessage(76);
        pushRemoveItem(44);
        pushSpecificEffect(23, 0);
        pushWait(2);
        pushCredit(1);
        return;
    }
    pushMessage(75);
    pushWait(0.5f);
    pushMessage(73);
    pushSpecificEffect(22, 0);
    pushMessage(74);
    pushWait(1.5f);
    pushAchievement("bad_end_10", 100);
    pushGameOver();
}

}  // namespace Qv
