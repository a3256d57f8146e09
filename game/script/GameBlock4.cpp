/*
 * Turns the hall's event numbers into queued script steps. launch picks the branch from the story
 * flags, the gold and the selected item while it queues, and executeLaunchedEvent then takes over
 * the finished queue. Flags set by one event decide what later events do, and load rebuilds the
 * scene from the same flags. The hint giver works inside launch: launchHint collects candidate
 * messages through one of three helpers and queues one of them. It leaves the executing to its
 * caller, while launchOnTransfered, launchOpeningEvent and load each execute their own queue.
 */
#include "game/script/GameBlock4.h"

#include <cstdlib>

#include "engine/core/CreateWithInit.h"
#include "game/script/FloorTwoScript.h"

namespace Qv {

namespace {

using S = FloorTwoScript;

constexpr int companion = 12;
constexpr int dancer = 29;
// A spin costs the stake the machine takes on its own (event 3008).
constexpr int slotStake = 10;
// Refusals before the hint giver takes pity.
constexpr int refusalsBeforeGift = 5;
// The gold of the slot machine's prizes, events 3000 to 3008.
constexpr int prizes[] = {10000, 50, 20, 1000, 600, 400, 200, 100, -slotStake};

// Reads a flag of this hall's own block; progress elsewhere is read through S::flag with the block
// number spelled out.
bool flag(unsigned int n) { return S::flag(4, n); }

}  // namespace

GameBlock4* GameBlock4::create() { return engine::createWithInit<GameBlock4>(); }

bool GameBlock4::init() {
    blockId = 4;
    freeHintRequests = 0;
    return true;
}

// Shared steps are queued first, so the steps of this block follow them. An event number not
// handled here still reaches executeLaunchedEvent with whatever pushSharedEvent queued.
void GameBlock4::launch(int eventId) {
    pushSharedEvent(eventId);
    const int selected = getSelectedItemId();
    // The range must match the nine entries of prizes: event 3000 pays 10000, event 3008 takes 10.
    // Responder 13 matches the module opened by event 39, so the machine stays in use until event
    // 65 hides it.
    if (eventId >= 3000 && eventId <= 3008) {
        pushAddGoldBy(prizes[eventId - 3000]);
        pushResponder(13);
        return executeLaunchedEvent();
    }
    switch (eventId) {
    case 25:
        pushMessage(7);
        pushResponder(1);
        break;
    case 38:  // the hint giver
        launchHint();
        break;
    case 39:  // the slot machine
        pushMessage(2);
        // With less than the stake the machine stays closed and 10 gold are given instead. A
        // player with 9 gold leaves with 19 and can spin on the next visit.
        if (S::gold() >= slotStake) {
            pushShowModule(13, 65);
        } else {
            pushMessage(45);
            pushAddGoldBy(slotStake);
            pushResponder(1);
        }
        break;
    case 40:  // the second shop
        pushMessage(40);
        pushShowModule(12, 2);
        break;
    case 41:  // the first shop, whose keeper likes a dance
        // With item 41 selected the shop module 12 is not opened. Modules 2 and 6 appear instead,
        // and events 63 and 64 must hide both again.
        if (selected == 41) {
            pushDance(4, 3);
            pushShowModule(2, 41);
            pushShowModule(6, 1);
        } else {
            pushMessage(31);
            pushShowModule(12, 1);
        }
        break;
    case 42:  // the safe
        pushMoveTo(0, {10, 16});
        pushTurn(0, 2);
        pushWalk(0);
        pushMessage(3);
        // Flag 3 (emptied) is tested before flag 1 (unlocked) because flag 1 stays set after the
        // item is taken. The other order would hand out item 25 on each visit.
        if (flag(3)) {
            pushMessage(5);
            pushResponder(1);
        } else if (!flag(1)) {
            pushMessage(4);
            pushShowModule(9, 1);
        } else {
            pushSimpleImage(42);
            pushMessage(9);
            pushAddItem(25);
            pushFlag(3);
            pushMessage(10);
            pushResponder(1);
        }
        break;
    case 43:  // the lever
        pushMoveTo(0, {17, 16});
        pushTurn(0, 2);
        pushWalk(0);
        pushMessage(3);
        // Flag 2 lets the lever move once; later visits play only the walk and the messages. load
        // uses the same flag to show frame 2 again.
        if (!flag(2)) {
            pushWait(0.5f);
            pushChangeObjectFrame(31, 2);
            pushSE(6);
            pushWait(0.5f);
            pushFlag(2);
        }
        pushMessage(5);
        pushResponder(1);
        break;
    case 44:  // the stairs up
        // Flag 9 is set by the scene below, so the first use with item 27 plays the farewell and
        // only a later use changes the floor.
        if (flag(9)) {
            pushChangeFloor(3);
        } else if (selected == 27) {
            pushMessage(18);
            pushWait(0.1f);
            pushRemoveParty(companion);
            pushMoveTo(0, {14, 18});
            pushTurn(0, 4);
            pushWalk(0);
            pushWait(0.5f);
            pushJump(companion, 40);
            pushWait(0.3f);
            pushMoveTo(companion, {10, 18});
            pushWait(0.5f);
            // Removing the object lasts for the present scene; flag 9 makes load remove the
            // companion again. Item 27 is used up along with it.
            pushRemoveObject(companion);
            pushFlag(9);
            pushRemoveItem(27);
            // Three rounds of a wait of 5 and message 19 make a long pause of 15 in all before
            // message 20.
            for (int i = 0; i < 3; ++i) {
                pushWait(5);
                pushMessage(19);
            }
            pushWait(0.5f);
            pushMessage(20);
            pushJump(dancer, 20);
            pushWait(0.3f);
            pushJump(dancer, 20);
            pushTurn(0, 2);
            pushWalk(0);
            pushWait(0.5f);
            pushMessage(21);
            pushWait(0.2f);
            pushJump(0, 60);
            pushWait(0.5f);
            pushMessage(22);
            pushResponder(1);
        } else {
            pushMessage(15);
            pushWait(0.5f);
            pushMoveTo(0, {13, 18});
            pushTurn(0, 4);
            pushWalk(0);
            pushWait(0.5f);
            pushMessage(16);
            pushWait(0.5f);
            pushJump(0, 60);
            pushWait(0.3f);
            pushShake(0, 8);
            pushMessage(17);
            pushResponder(1);
        }
        break;
    case 45:
    case 46:
    case 47: {  // the three doors
        static constexpr int doors[] = {33, 34, 35};
        const int door = doors[eventId - 45];
        // Events 45, 46 and 47 map to doors 33, 34 and 35 and to flags 4, 5 and 6. load derives
        // the same pairs from the door number, so both must change together.
        const int doorFlag = 4 + eventId - 45;
        if (flag(static_cast<unsigned int>(doorFlag))) {
            if (eventId == 47) {
                pushMessage(13);
                pushShowModule(5, 1);
            }
        } else if (selected == 26) {
            // The item is not taken here, so one item 26 opens all three doors.
            pushOpenDoor(door, doorFlag);
        } else {
            pushMessage(6);
            pushMessage(5);
            pushResponder(1);
        }
        break;
    }
    case 48:
    case 53:  // a shop closed
        pushHideModule(12);
        pushResponder(1);
        break;
    case 49:  // the first shop's ticket
        pushPurchase(7, 23, 500, 44, 27, 24, 25, 29);
        break;
    case 50:
        pushMessage(26);
        pushHideModule(12);
        pushShowModule(5, 2);
        break;
    case 51:
        // Responder 12 without hiding module 12 keeps the shop open after the talk. Events that
        // leave the shop hide the module and go back to responder 1.
        pushMessage(27);
        pushResponder(12);
        break;
    case 52:
        pushMessage(28);
        pushHideModule(12);
        pushAdFullScreen();
        pushResponder(1);
        break;
    case 54:  // the second shop's key
        pushPurchase(8, 32, 400, 43, 26, 33, 34, 39);
        break;
    case 55:
        pushMessage(35);
        pushResponder(12);
        break;
    case 56:
        pushMessage(36);
        pushResponder(12);
        break;
    case 57:
        pushHideModule(12);
        pushMessage(37);
        pushResponder(1);
        break;
    case 58:  // the safe's lock closed
        pushHideModule(9);
        pushResponder(1);
        break;
    case 59:  // the safe's lock solved
        pushWait(0.5f);
        pushHideModule(9);
        pushChangeObjectFrame(30, 2);
        pushSE(6);
        pushWait(0.5f);
        pushMessage(8);
        // Unlocking gives nothing yet: the next event 42 finds flag 1 set and hands over item 25.
        pushFlag(1);
        pushResponder(1);
        break;
    case 60:  // a picture closed
        pushHideModule(5);
        pushResponder(1);
        break;
    case 61:
    case 62:
        pushMessage(eventId == 61 ? 14 : 30);
        pushResponder(5);
        break;
    case 63:  // no dance for the keeper
        pushHideModule(6);
        pushHideModule(2);
        pushMessage(42);
        pushResponder(1);
        break;
    case 64:  // the keeper dances and trades
        pushHideModule(6);
        pushHideModule(2);
        // The directions are swapped against the dance of event 41, so the dancer turns the other
        // way round.
        pushDance(3, 4);
        pushMessage(43);
        pushSimpleImage(60);
        pushMessage(44);
        pushAddItem(42);
        pushRemoveItem(41);
        pushResponder(1);
        break;
    case 65:  // the slot machine closed
        pushHideModule(13);
        pushResponder(1);
        break;
    default:
        break;
    }
    executeLaunchedEvent();
}

// The sold flag is tested before the gold, so an item is sold once however rich the player is. A
// price met exactly is enough: 500 gold for the ticket leaves 0, while 499 brings the refusal.
void GameBlock4::pushPurchase(int flagNumber, int intro, int price, int picture, int item, int bought,
                              int refusal, int soldOut) {
    if (flag(static_cast<unsigned int>(flagNumber))) {
        pushMessage(soldOut);
        pushResponder(12);
        return;
    }
    pushMessage(intro);
    if (S::gold() >= price) {
        // Only a completed sale closes the shop; a refusal or a sold-out answer returns to
        // responder 12 with the module still shown.
        pushHideModule(12);
        pushSimpleImage(picture);
        pushAddItem(item);
        pushFlag(flagNumber);
        pushAddGoldBy(-price);
        pushMessage(bought);
        pushResponder(1);
    } else {
        pushMessage(refusal);
        pushResponder(12);
    }
}

void GameBlock4::pushOpenDoor(int door, int flagNumber) {
    pushMessage(11);
    pushJump(0, 40);
    pushWait(0.2f);
    pushSE(3);
    pushChangeObjectFrame(door, 2);
    // The new frame changes only the look; passing through needs this separate step. load must
    // repeat both for a door whose flag is set.
    pushChangeObjectPassibility(door, true);
    pushWait(0.5f);
    pushMessage(12);
    pushFlag(flagNumber);
    pushResponder(1);
}

void GameBlock4::pushDance(int a, int b) {
    pushJump(dancer, 60);
    pushWait(0.4f);
    for (int i = 0; i < 2; ++i) {
        // For a = 4 and b = 3 the turns are 4, 2, 3, 1 and the same again: eight turns with waits
        // of 0.4 in all.
        for (int direction : {a, 2, b, 1}) {
            pushTurn(dancer, direction);
            pushWait(0.05f);
        }
    }
    pushWalk(dancer);
}

// Adds the halves as objects, so it belongs to scenes where load has not added them already.
void GameBlock4::pushDoorShuts() {
    pushAddObject(23);
    pushAddObject(24);
    pushSE(5);
    pushJump(0, 60);
    pushJump(companion, 60);
    pushWait(1);
    pushMessage(1);
}

void GameBlock4::launchOnTransfered() {
    for (int i = 0; i < 3; ++i) pushWait(0.5f);
    pushMoveTo(0, {13, 15});
    pushWait(0.5f);
    pushDoorShuts();
    pushResponder(1);
    executeSequence();
}

void GameBlock4::launchOpeningEvent() {
    // Repeats the placing done by load for this state. With only flag 9 set there is just the
    // music, as the door is already shut.
    if (S::flag(6, 1)) {
        pushChangeObjectAddress(0, {10, 18});
        pushTurn(0, 3);
        pushWalk(0);
    } else if (!flag(9)) {
        pushWait(0.5f);
        pushDoorShuts();
    }
    pushBGMPlay(7);
    pushResponder(1);
    executeSequence();
}

void GameBlock4::load() {
    pushChangeObjectZOrder(32, 500);
    pushAnimateObject(27, {1, 2}, 0.1f, -1);
    // The order of the tests matters, since several of these flags can be set at once and the
    // first match decides where the hero stands. The last case leaves out the halves 23 and 24,
    // which pushDoorShuts adds later.
    if (S::flag(6, 1)) {
        for (int object : {23, 24, 26}) pushAddObject(object);
        pushChangeObjectAddress(0, {10, 18});
        pushTurn(0, 3);
        pushWalk(0);
    } else if (flag(9)) {
        for (int object : {23, 24, 26}) pushAddObject(object);
        pushRemoveObject(companion);
        pushChangeObjectAddress(0, {13, 13});
    } else if (S::flag(3, 8)) {
        pushAddObject(26);
        pushChangeObjectAddress(0, {13, 13});
        pushChangeObjectAddress(companion, {14, 13});
        pushTurn(companion, 1);
        pushWalk(companion);
    }
    if (flag(1)) pushChangeObjectFrame(30, 2);
    if (flag(2)) pushChangeObjectFrame(31, 2);
    // The flags hold what the events changed; frames and passability are rebuilt from them here.
    for (int door : {33, 34, 35}) {
        if (!flag(static_cast<unsigned int>(4 + door - 33))) continue;
        pushChangeObjectFrame(door, 2);
        pushChangeObjectPassibility(door, true);
    }
    executeSequenceIfAny();
}

void GameBlock4::launchHint() {
    pushMessage(300);
    if (S::gold() > 0) {
        std::vector<int> candidates;
        // The narrower test comes first: with both flags set the second test would match too and
        // hide the hints of floor four.
        if (S::flag(6, 1) && S::flag(7, 5)) _launchHint4(candidates);
        else if (S::flag(6, 1)) _launchHint3(candidates);
        else _launchHint2(candidates);
        // The list must not be empty, because its size is the divisor below. _launchHint2 adds
        // nothing once flags 7, 8 and 9 are set.
        if (candidates.empty()) candidates.push_back(302);
        pushAdFullScreen();
        pushAddGoldBy(-1);
        static constexpr int prefaces[] = {348, 349, 350, 301};
        pushMessage(prefaces[lrand48() % 4]);
        // A message listed twice is twice as likely. With 300 gold and flags 7, 8 and 9 clear the
        // list is 303, 306, 303, 304, 307, so 303 has two chances in five.
        pushMessage(candidates[static_cast<size_t>(lrand48()) % candidates.size()]);
    } else {
        // The count is read before it grows: requests one to five see 0 to 4, the sixth sees 5.
        // Later ones see 6 or more and are refused again, so the gift comes once per instance.
        if (freeHintRequests == refusalsBeforeGift) {
            pushMessage(345);
            pushAchievement("floor2_hint_5", 100);
            // Takes effect at once, while the messages around it are only queued.
            enchantSlot = true;
        } else {
            pushMessage(344);
        }
        ++freeHintRequests;
    }
    pushResponder(1);
}

// The limits 500 and 400 repeat the prices in events 49 and 54 and must follow them. With 450 gold
// the first item yields 303 and the second 305.
void GameBlock4::_launchHint2(std::vector<int>& candidates) {
    const int gold = S::gold();
    if (!flag(7)) {
        candidates.push_back(gold < 500 ? 303 : 305);
        candidates.push_back(306);
    }
    if (!flag(8)) {
        candidates.push_back(gold < 400 ? 303 : 305);
        candidates.push_back(304);
    }
    if (!flag(9)) candidates.push_back(307);
}

// The groups are independent and add up; inside a group the nested flags pick the hint for the
// step reached. A group may add nothing, as when flag 2 of block 8 is set, flag 3 is clear and
// item 29 is missing.
void GameBlock4::_launchHint3(std::vector<int>& candidates) {
    auto add = [&candidates](std::initializer_list<int> messages) {
        candidates.insert(candidates.end(), messages);
    };
    if (!S::holds(28)) add({322});
    if (flag(3)) {
        if (S::flag(8, 2)) {
            if (S::flag(8, 3)) {
                if (S::flag(8, 1)) {
                    if (!S::flag(7, 1)) add({334});
                    if (!S::holds(38)) add({337});
                    add({S::holds(37) ? 339 : 338});
                } else {
                    add({333});
                }
            } else if (S::holds(29)) {
                add({331, 332});
            }
        } else {
            add({330});
        }
    } else {
        add({323, 324, 325});
    }
    if (S::flag(8, 4)) {
        if (S::flag(6, 4)) {
            if (!S::flag(6, 6)) add({328, 329});
        } else {
            add({327});
        }
    } else {
        add({326});
    }
    if (S::flag(6, 3)) add({S::flag(9, 5) ? 319 : 335});
    if (!S::flag(8, 9)) add({336});
}

void GameBlock4::_launchHint4(std::vector<int>& candidates) {
    auto add = [&candidates](std::initializer_list<int> messages) {
        candidates.insert(candidates.end(), messages);
    };
    if (S::flag(8, 11)) {
        if (!S::flag(8, 12)) add({342});
        else add({340, 341});
    }
    if (!S::flag(9, 8)) add({343});
    if (S::flag(9, 7)) {
        if (!S::holds(42)) add({S::holds(41) ? 321 : 320});
    } else {
        add({319});
    }
    // From here on the stages form a ladder: the first unset flag adds its hints and returns, so
    // later stages stay untold. The hints gathered above remain in the list.
    if (!S::flag(10, 1)) {
        add({309, 313});
        if (!flag(6)) add({308});
        if (!S::flag(6, 5)) add({310});
        if (S::holds(42)) add({312});
        if (!S::flag(11, 1)) add({311});
        return;
    }
    if (!S::flag(10, 6)) {
        add({316});
        return;
    }
    if (!S::flag(10, 7)) {
        // Without item 42 this stage adds nothing, but the tests above have then already added
        // 319, 320 or 321.
        if (S::holds(42)) {
            if (S::flag(8, 10)) add({314});
            if (S::flag(9, 1)) add({315});
        }
        return;
    }
    if (!S::flag(11, 5)) {
        add({317, 318});
        if (!S::holds(45)) add({347});
        return;
    }
    if (!S::holds(45)) {
        add({347});
    } else if (S::holds(42) && S::holds(44) && S::holds(28) && S::holds(46)) {
        // Drops hints gathered earlier, such as 343, so that 346 is certain to be drawn. The
        // achievement is queued here, ahead of the advertisement and the payment in launchHint.
        candidates.clear();
        candidates.push_back(346);
        pushAchievement("floor2_hint", 100);
    } else {
        add({347});
    }
}

}  // namespace Qv
