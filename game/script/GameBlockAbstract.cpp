/*
 * Builds scripts as lists of steps and runs them through a block's receivers. The push operations
 * only append to the one list in the game session; nothing happens until executeSequence runs the
 * step at the shared cursor. A step that does not wait leads straight on to the next through
 * launchNextEventOrFinish; at a waiting step the run returns, and a later call of
 * launchNextEventOrFinish resumes it. After the last step the list is cleared and the cursor goes
 * back to 0, ready for the next launch.
 */
#include "game/script/GameBlockAbstract.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "game/app/GameApplication.h"
#include "game/app/GameEventDelegate.h"
#include "game/app/GameEventItemDelegate.h"
#include "game/app/ResponderId.h"
#include "game/script/GameEventOpcode.h"
#include "game/script/GameEventStepTable.h"
#include "game/script/GameSharedEvent.h"

namespace Qv {

namespace {

using Op = GameEventOpcode;

// The receiver a step needs, by name for the log; null when the block has it.
const char* missingReceiver(const GameBlockAbstract& block, GameEventReceiver receiver) {
    // The flag store and the block itself are not reached through a delegate pointer, so steps for
    // them never count as lacking a receiver. The return after the switch covers a value outside
    // the enum.
    switch (receiver) {
    case GameEventReceiver::stage: return block.eventDelegate ? nullptr : "stage";
    case GameEventReceiver::floor: return block.floorDelegate ? nullptr : "floor";
    case GameEventReceiver::itemBar: return block.itemDelegate ? nullptr : "item bar";
    case GameEventReceiver::soundPlayer: return block.soundDelegate ? nullptr : "sound player";
    case GameEventReceiver::flagStore:
    case GameEventReceiver::block: return nullptr;
    }
    return nullptr;
}

}  // namespace

// Both references are bound once, during static initialisation, and cannot be bound again.
// getSession() must therefore work that early, and its session must keep the same address for as
// long as blocks are used.
std::vector<GameEventSequence>& GameBlockAbstract::eventSequence = GameApplication::getSession().eventSequence;
int& GameBlockAbstract::currentSequence = GameApplication::getSession().currentSequence;

// --- executor ---

bool GameBlockAbstract::executeSequence() {
    // Works on a copy, because delivering the step may append to the list or clear it, and waitsAt
    // still reads the step afterwards.
    const std::optional<GameEventSequence> step = stepAtCursor();
    if (!step) return false;
    const GameEventStep* description = getStepTable().find(step->type);
    if (!description) {
        abandonUnknownStep(*step);
        return false;
    }

    // A receiver may replace the current block before the step returns.
    const engine::RefPtr<GameBlockAbstract> keepAlive(this);
    // A missing receiver costs only this one step and a warning; the rest of the list is kept,
    // unlike after an unknown opcode.
    if (const char* missing = missingReceiver(*this, description->receiver))
        engine::logWarning("no-receiver", "block " + std::to_string(blockId) +
                           ": step of opcode " + std::to_string(step->type) +
                           " skipped, the block has no " + missing);
    else
        description->deliver(*this, *step);
    // Steps that do not wait nest: each one calls executeSequence again through
    // launchNextEventOrFinish, so ten in a row go ten levels deep before the first call returns.
    // The result true says only that the opcode was known, not that the script has ended.
    if (!description->waitsAt(*step)) launchNextEventOrFinish();
    return true;
}

const GameEventStepTable& GameBlockAbstract::getStepTable() const {
    return GameEventStepTable::base();
}

// Hands the touches back through the delegate directly, since a pushed responder step would have
// no running list to carry it. Without a stage they stay where they are.
void GameBlockAbstract::abandonUnknownStep(const GameEventSequence& step) {
    engine::logWarning("unknown-opcode", "block " + std::to_string(blockId) + ": opcode " +
                       std::to_string(step.type) + " is not known; the script is dropped");
    eventSequence.clear();
    currentSequence = 0;
    if (eventDelegate) eventDelegate->assignResponder(ResponderId::floor);
}

void GameBlockAbstract::launchNextEventOrFinish() {
    // With three steps, cursors 0 and 1 move on, while at cursor 2 the test 2 + 1 < 3 fails and
    // the script ends. On an empty list 0 + 1 < 0 fails as well, so a surplus call only resets
    // what is already idle.
    if (currentSequence + 1 < static_cast<int>(eventSequence.size())) {
        ++currentSequence;
        executeSequence();
        return;
    }
    eventSequence.clear();
    currentSequence = 0;
}

std::optional<GameEventSequence> GameBlockAbstract::stepAtCursor() {
    // A negative cursor is rejected here, before the cast below could turn it into a huge index.
    if (currentSequence < 0 || currentSequence >= static_cast<int>(eventSequence.size()))
        return std::nullopt;
    return eventSequence[static_cast<size_t>(currentSequence)];
}

void GameBlockAbstract::executeSequenceIfAny() {
    if (!eventSequence.empty()) executeSequence();
}

void GameBlockAbstract::executeLaunchedEvent() {
    // The added step makes the list non-empty, so the call below delivers it and then clears the
    // list like any other script.
    if (eventSequence.empty()) pushResponder(ResponderId::floor);
    executeSequence();
}

// --- generic requests ---

void GameBlockAbstract::launchWithItemId(int itemId) {
    // Items 40 and 46 name the block that holds their definition, so they open the same module
    // whichever block is current. Other items go by item id alone.
    if (itemId == 40)
        pushShowModule(GameSharedEvent::buttonOrderBlock, ResponderId::gimicButtonOrder, 1);
    else if (itemId == 46)
        pushShowModule(GameSharedEvent::sharedPictureBlock, ResponderId::accessibleImage, 1);
    else
        pushShowItemDetail(itemId);
    executeSequence();
}

void GameBlockAbstract::launchItemDetailEvent(int eventId) {
    // Integer division drops the last three digits: code 3002 gives 3 and shows message 403, while
    // code 7 gives 0 and closes the view.
    const int message = eventId / 1000;
    if (message == 0) {
        pushHideModule(ResponderId::accessibleImage);
        pushResponder(ResponderId::floor);
    } else {
        pushMessage(message + 400);
        // pushMessage has given the touches to the message window; the view is still open below it
        // and needs them back.
        pushResponder(ResponderId::accessibleImage);
    }
    executeSequenceIfAny();
}

void GameBlockAbstract::launchAfterMoveTo(engine::Vec2 address, int objectId, int eventId) {
    // The walk must be appended before launch, which starts the run. The event's script is built
    // at once, before the walk is carried out, so whatever it reads from flags or floor is the
    // state before the walk.
    pushMoveTo(objectId, address);
    launch(eventId);
}

// Treats the step at the cursor as done: with the cursor at 2, the run goes on at step 3.
void GameBlockAbstract::launchOpeningEvent() { launchNextEventOrFinish(); }

void GameBlockAbstract::launchSave() {
    // The text travels inside the customMessage step, between the opening and the closing of the
    // message window.
    pushShowModule(ResponderId::message, 0);
    appendStep(Op::customMessage).lines = {engine::Value("已存档。")};
    pushHideModule(ResponderId::message);
    pushResponder(ResponderId::floor);
    executeSequence();
}

int GameBlockAbstract::getSelectedItemId() {
    return itemDelegate ? itemDelegate->getSelectedItemId() : -1;
}

// Only appends; the caller has to start the executor. The two id ranges are tested before the
// single ids.
void GameBlockAbstract::pushSharedEvent(int eventId) {
    using E = GameSharedEvent;
    if (eventId >= E::firstPictureSwitch && eventId <= E::lastPictureSwitch) {
        // The picture is closed before its successor opens in the same module. The id's distance
        // from firstPictureSwitch is the index into switchedPictures, which needs an entry for
        // each id of the range.
        pushHideModule(ResponderId::accessibleImage);
        pushShowModule(E::sharedPictureBlock, ResponderId::accessibleImage,
                       E::switchedPictures[eventId - E::firstPictureSwitch]);
        return;
    }
    if (eventId >= E::firstPictureSpot && eventId <= E::lastPictureSpot) {
        // Spots and messages run in parallel: the third spot, firstPictureSpot + 2, shows message
        // firstPictureMessage + 2. The picture stays open, so it gets the touches back afterwards.
        pushMessage(E::firstPictureMessage + eventId - E::firstPictureSpot);
        pushResponder(ResponderId::accessibleImage);
        return;
    }
    switch (eventId) {
    case E::buttonOrderClosed:
        pushHideModule(ResponderId::gimicButtonOrder);
        pushResponder(ResponderId::floor);
        break;
    case E::buttonOrderSolved:  // item 40 becomes item 41
        // The half second leaves the solved puzzle in view before it closes. Item 41 is added
        // before item 40 is taken, and the floor gets the touches only after the last message.
        pushWait(0.5f);
        pushHideModule(ResponderId::gimicButtonOrder);
        pushSE(6);
        pushMessage(E::solvedMessages[0]);
        pushSimpleImage(E::solvedImage);
        pushMessage(E::solvedMessages[1]);
        pushAddItem(41);
        pushRemoveItem(40);
        pushMessage(E::solvedMessages[2]);
        pushResponder(ResponderId::floor);
        break;
    case E::pictureClosed:
        pushHideModule(ResponderId::accessibleImage);
        pushResponder(ResponderId::floor);
        break;
    case E::instructionClosed:
        pushHideModule(ResponderId::instruction);
        pushResponder(ResponderId::floor);
        break;
    case E::instructionShown:
        // No responder step follows, because pushShowModule has already given the touches to the
        // instruction module; instructionClosed passes them to the floor.
        pushShowModule(ResponderId::instruction, 0);
        break;
    }
}

// --- push operations ---

GameEventSequence& GameBlockAbstract::appendStep(int type) {
    // The returned reference is valid only until the next append, which may move the list's
    // storage. Fill in the operands before pushing anything else.
    GameEventSequence& step = eventSequence.emplace_back();
    step.type = type;
    return step;
}

void GameBlockAbstract::pushAchievement(char const* name, float percent) {
    GameEventSequence& step = appendStep(Op::achievement);
    // A null name is stored as an empty text.
    step.text = name ? name : "";
    step.floatValue = percent;
}

void GameBlockAbstract::pushResponder(unsigned int responderId) {
    appendStep(Op::responder).target = static_cast<int>(responderId);
}

void GameBlockAbstract::pushUrl(char const* url) { appendStep(Op::url).text = url ? url : ""; }

void GameBlockAbstract::pushAdIntersticial() { appendStep(Op::adIntersticial); }

void GameBlockAbstract::pushAdVideo() { appendStep(Op::adVideo); }

void GameBlockAbstract::pushChangeFloor(unsigned int floor) {
    appendStep(Op::changeFloor).target = static_cast<int>(floor);
}

void GameBlockAbstract::pushShowModule(int type, int definition) {
    // The responder step comes first, so the module already owns the touches when it opens. It
    // also has to be appended before the reference to the next step is taken.
    pushResponder(static_cast<unsigned int>(type));
    GameEventSequence& step = appendStep(Op::showModule);
    step.target = type;
    step.value = definition;
}

void GameBlockAbstract::pushShowModule(int block, int type, int definition) {
    pushResponder(static_cast<unsigned int>(type));
    GameEventSequence& step = appendStep(Op::showModule);
    step.target = type;
    // The block and definition go into `values`, whereas the two-operand form puts its definition
    // into `value`.
    step.values = {block, definition};
}

void GameBlockAbstract::pushHideModule(int type) { appendStep(Op::hideModule).target = type; }

void GameBlockAbstract::pushShowItemDetail(int itemId) {
    // The item-detail view shares this responder with the pictures, so hiding accessibleImage
    // closes either of them.
    pushResponder(ResponderId::accessibleImage);
    GameEventSequence& step = appendStep(Op::showItemDetail);
    step.target = static_cast<int>(ResponderId::accessibleImage);
    step.value = itemId;
}

void GameBlockAbstract::pushWait(float seconds) { appendStep(Op::wait).floatValue = seconds; }

void GameBlockAbstract::pushSE(int effect) { appendStep(Op::se).value = effect; }

void GameBlockAbstract::pushAddGoldBy(int amount) { appendStep(Op::addGoldBy).value = amount; }

void GameBlockAbstract::pushAddGoldTo(int amount) { appendStep(Op::addGoldTo).value = amount; }

// No block is recorded, so the flag belongs to whichever block is running when the step comes up.
// Once a script may have changed blocks, name the block: pushFlag(9, 3) stores {9, 3}.
void GameBlockAbstract::pushFlag(int flag) { appendStep(Op::flag).value = flag; }

void GameBlockAbstract::pushFlag(int block, int flag) {
    appendStep(Op::flag).values = {block, flag};
}

void GameBlockAbstract::pushDeflag(int flag) { appendStep(Op::deflag).value = flag; }

void GameBlockAbstract::pushDeflag(int block, int flag) {
    appendStep(Op::deflag).values = {block, flag};
}

void GameBlockAbstract::pushGameOver() { appendStep(Op::gameOver); }

void GameBlockAbstract::pushCredit(int ending) { appendStep(Op::credit).value = ending; }

void GameBlockAbstract::pushAddItem(int itemId) { appendStep(Op::addItem).target = itemId; }

void GameBlockAbstract::pushRemoveItem(int itemId) { appendStep(Op::removeItem).target = itemId; }

void GameBlockAbstract::pushTransfer(engine::Vec2 address) {
    appendStep(Op::transfer).address = address;
}

void GameBlockAbstract::pushAddObject(int objectId) { appendStep(Op::addObject).target = objectId; }

void GameBlockAbstract::pushRemoveObject(int objectId) {
    appendStep(Op::removeObject).target = objectId;
}

// Delay comes before loops here, but after it in pushAnimate. Both convert silently between int
// and float, so swapped arguments still compile: a delay of 0.1 read as loops becomes 0, which
// repeats for ever.
void GameBlockAbstract::pushAnimateObject(int objectId, std::vector<int> frames,
                                          float delayPerFrame, int loops) {
    GameEventSequence& step = appendStep(Op::animateObject);
    step.target = objectId;
    step.values = std::move(frames);
    step.floatValue = delayPerFrame;
    step.value = loops;
}

void GameBlockAbstract::pushChangeObjectFrame(int objectId, int frame) {
    GameEventSequence& step = appendStep(Op::changeObjectFrame);
    step.target = objectId;
    step.value = frame;
}

void GameBlockAbstract::pushChangeObjectZOrder(int objectId, int zOrder) {
    GameEventSequence& step = appendStep(Op::changeObjectZOrder);
    step.target = objectId;
    step.value = zOrder;
}

void GameBlockAbstract::pushChangeObjectPassibility(int objectId, bool passable) {
    GameEventSequence& step = appendStep(Op::changeObjectPassibility);
    step.target = objectId;
    step.boolValue = passable;
}

void GameBlockAbstract::pushChangeObjectAddress(int objectId, engine::Vec2 address) {
    GameEventSequence& step = appendStep(Op::changeObjectAddress);
    step.target = objectId;
    step.address = address;
}

void GameBlockAbstract::pushAddParty(int objectId) { appendStep(Op::addParty).target = objectId; }

void GameBlockAbstract::pushRemoveParty(int objectId) {
    appendStep(Op::removeParty).target = objectId;
}

void GameBlockAbstract::pushMoveTo(int objectId, engine::Vec2 address) {
    GameEventSequence& step = appendStep(Op::moveTo);
    step.target = objectId;
    step.address = address;
}

// The offset travels in `address`, the field pushMoveTo uses for a cell; only the opcode tells the
// two apart.
void GameBlockAbstract::pushMoveBy(int objectId, engine::Vec2 offset) {
    GameEventSequence& step = appendStep(Op::moveBy);
    step.target = objectId;
    step.address = offset;
}

void GameBlockAbstract::pushWalk(int objectId) { appendStep(Op::walk).target = objectId; }

void GameBlockAbstract::pushTurn(int objectId, int direction) {
    GameEventSequence& step = appendStep(Op::turn);
    step.target = objectId;
    step.value = direction;
}

void GameBlockAbstract::pushJump(int objectId, float height) {
    GameEventSequence& step = appendStep(Op::jump);
    step.target = objectId;
    step.floatValue = height;
}

void GameBlockAbstract::pushShake(int objectId, int count) {
    GameEventSequence& step = appendStep(Op::shake);
    step.target = objectId;
    step.value = count;
}

void GameBlockAbstract::pushAnimate(int objectId, std::vector<int> frames, int loops,
                                    float delayPerFrame) {
    GameEventSequence& step = appendStep(Op::animate);
    step.target = objectId;
    step.values = std::move(frames);
    step.value = loops;
    step.floatValue = delayPerFrame;
}

void GameBlockAbstract::pushSpecificEffect(int effect, int argument) {
    GameEventSequence& step = appendStep(Op::specificEffect);
    step.target = effect;
    step.value = argument;
}

void GameBlockAbstract::pushBGMPlay(int music) { appendStep(Op::bgmPlay).value = music; }

void GameBlockAbstract::pushBGMPlayBack() { appendStep(Op::bgmPlayBack); }

void GameBlockAbstract::pushBGMStop() { appendStep(Op::bgmStop); }

void GameBlockAbstract::pushBGMFadeOut(float seconds) {
    appendStep(Op::bgmFadeOut).floatValue = seconds;
}

// Appends three steps: responder, open, close. The touches are not passed on afterwards, so a
// script ending with a message must push the next responder itself.
void GameBlockAbstract::pushMessage(int id) {
    pushShowModule(ResponderId::message, id);
    pushHideModule(ResponderId::message);
}

void GameBlockAbstract::pushSimpleImage(int id) {
    pushShowModule(ResponderId::simpleImage, id);
    pushHideModule(ResponderId::simpleImage);
}

void GameBlockAbstract::pushAdFullScreen() {
    pushShowModule(ResponderId::ad, 0);
    pushHideModule(ResponderId::ad);
}

}  // namespace Qv
