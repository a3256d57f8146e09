#include "game/script/GameBlockAbstract.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/nodes/Node.h"
#include "game/app/GameEventDelegate.h"
#include "game/app/GameEventFloorDelegate.h"
#include "game/app/GameEventItemDelegate.h"
#include "game/app/GameEventSoundDelegate.h"
#include "game/app/ResponderId.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"
#include "game/script/GameEventOpcode.h"

namespace Qv {

namespace {

using Op = GameEventOpcode;

// Blocks whose definition files hold the puzzle and the pictures that items 40 and 46 open,
// and the pictures the shared events 2002–2007 switch between.
constexpr int buttonOrderBlock = 9;
constexpr int sharedPictureBlock = 10;

enum class Receiver { stage, floor, itemBar, soundPlayer, flagStore };

// Who carries out a step and whether the list stops there until a call-back resumes it.
struct StepRule {
    Receiver receiver;
    bool waits;
};

// Modules that the executor waits for: the message window, the still image and the
// advertisement panel report when the player is done; every other module is left open.
bool moduleWaits(int type) {
    return type == static_cast<int>(ResponderId::message) ||
           type == static_cast<int>(ResponderId::simpleImage) ||
           type == static_cast<int>(ResponderId::ad);
}

// The rule of every opcode of the base table; nothing for any other opcode.
std::optional<StepRule> ruleOf(const GameEventSequence& step) {
    switch (step.type) {
    case Op::achievement:
    case Op::responder:
    case Op::url:
    case Op::adIntersticial:
    case Op::hideModule:
    case Op::showItemDetail:
    case Op::addGoldBy:
    case Op::addGoldTo:
        return StepRule{Receiver::stage, false};
    case Op::adVideo:
    case Op::changeFloor:
    case Op::customMessage:
    case Op::wait:
    case Op::gameOver:
    case Op::credit:
        return StepRule{Receiver::stage, true};
    case Op::showModule:
        return StepRule{Receiver::stage, moduleWaits(step.target)};
    case Op::flag:
    case Op::deflag:
        return StepRule{Receiver::flagStore, false};
    case Op::addItem:
    case Op::removeItem:
        return StepRule{Receiver::itemBar, false};
    case Op::transfer:
    case Op::moveTo:
    case Op::moveBy:
        return StepRule{Receiver::floor, true};
    case Op::addObject:
    case Op::removeObject:
    case Op::animateObject:
    case Op::changeObjectFrame:
    case Op::changeObjectZOrder:
    case Op::changeObjectPassibility:
    case Op::changeObjectAddress:
    case Op::addParty:
    case Op::removeParty:
    case Op::walk:
    case Op::turn:
    case Op::jump:
    case Op::shake:
    case Op::animate:
    case Op::specificEffect:
        return StepRule{Receiver::floor, false};
    case Op::se:
    case Op::bgmPlay:
    case Op::bgmPlayBack:
    case Op::bgmStop:
    case Op::bgmFadeOut:
        return StepRule{Receiver::soundPlayer, false};
    default:
        return std::nullopt;
    }
}

// Logs a step skipped because its receiver was never given to the block.
void reportMissingReceiver(unsigned int blockId, const char* receiver,
                           const GameEventSequence& step) {
    engine::logWarning("no-receiver", "block " + std::to_string(blockId) + ": step of opcode " +
                       std::to_string(step.type) + " skipped, the block has no " + receiver);
}

}  // namespace

// --- executor ---

bool GameBlockAbstract::executeSequence() {
    const std::optional<GameEventSequence> step = stepAtCursor();
    if (!step) return false;
    const std::optional<StepRule> rule = ruleOf(*step);
    if (!rule) return false;

    // A receiver may replace the current block before the step returns.
    const engine::RefPtr<GameBlockAbstract> keepAlive(this);
    switch (rule->receiver) {
    case Receiver::stage: deliverToStage(*step); break;
    case Receiver::floor: deliverToFloor(*step); break;
    case Receiver::itemBar: deliverToItemBar(*step); break;
    case Receiver::soundPlayer: deliverToSoundPlayer(*step); break;
    case Receiver::flagStore: deliverToFlagStore(*step); break;
    }
    if (!rule->waits) launchNextEventOrFinish();
    return true;
}

void GameBlockAbstract::launchNextEventOrFinish() {
    if (currentSequence + 1 < static_cast<int>(eventSequence.size())) {
        ++currentSequence;
        executeSequence();
        return;
    }
    eventSequence.clear();
    currentSequence = 0;
}

std::optional<GameEventSequence> GameBlockAbstract::stepAtCursor() {
    if (currentSequence < 0 || currentSequence >= static_cast<int>(eventSequence.size()))
        return std::nullopt;
    return eventSequence[static_cast<size_t>(currentSequence)];
}

void GameBlockAbstract::executeSequenceIfAny() {
    if (!eventSequence.empty()) executeSequence();
}

void GameBlockAbstract::executeLaunchedEvent() {
    if (eventSequence.empty()) pushResponder(ResponderId::floor);
    executeSequence();
}

void GameBlockAbstract::deliverToStage(const GameEventSequence& step) {
    if (!eventDelegate) return reportMissingReceiver(blockId, "stage", step);
    GameEventDelegate& stage = *eventDelegate;
    switch (step.type) {
    case Op::achievement: stage.achieve(step.text, step.floatValue); break;
    case Op::responder: stage.assignResponder(static_cast<unsigned int>(step.target)); break;
    case Op::url: stage.navigateToUrl(step.text); break;
    case Op::adIntersticial: stage.showAdIntersticial(); break;
    case Op::adVideo: stage.showAdVideo(); break;
    case Op::changeFloor: stage.changeFloor(static_cast<unsigned int>(step.target)); break;
    case Op::customMessage: stage.showCustomMessage(step.lines); break;
    case Op::showModule:
        if (step.values.size() < 2)
            stage.showResponderModule(step.target, step.value);
        else
            stage.showResponderModule(step.values[0], step.target, step.values[1]);
        break;
    case Op::hideModule: stage.hideResponderModule(step.target); break;
    case Op::showItemDetail: stage.showAccessibleImageAsItem(step.value); break;
    case Op::wait: stage.wait(step.floatValue); break;
    case Op::addGoldBy: stage.addGoldBy(step.value); break;
    case Op::addGoldTo: stage.addGoldTo(step.value); break;
    case Op::gameOver: stage.enterGameOver(); break;
    case Op::credit: stage.enterCredit(step.value); break;
    }
}

void GameBlockAbstract::deliverToFloor(const GameEventSequence& step) {
    if (!floorDelegate) return reportMissingReceiver(blockId, "floor", step);
    GameEventFloorDelegate& floor = *floorDelegate;
    const int object = step.target;
    switch (step.type) {
    case Op::transfer: floor.transfer(step.address); break;
    case Op::addObject: floor.putAdditionalObjectWithObjectId(object); break;
    case Op::removeObject: floor.removeObjectWithObjectId(object); break;
    case Op::animateObject:
        floor.animateObjectWithObjectId(object, step.values, step.floatValue, step.value);
        break;
    case Op::changeObjectFrame: floor.changeObjectFrameWithObjectId(object, step.value); break;
    case Op::changeObjectZOrder: floor.changeObjectZOrderWithObjectId(object, step.value); break;
    case Op::changeObjectPassibility:
        floor.changeObjectPassibilityWithObjectId(object, step.boolValue);
        break;
    case Op::changeObjectAddress:
        floor.changeObjectAddressWithObjectId(object, step.address);
        break;
    case Op::addParty: floor.addParty(object); break;
    case Op::removeParty: floor.removeParty(object); break;
    case Op::moveTo: floor.moveTo(object, step.address); break;
    case Op::moveBy: floor.moveBy(object, step.address); break;
    case Op::walk: floor.walk(object); break;
    case Op::turn: floor.turn(object, static_cast<unsigned int>(step.value)); break;
    case Op::jump: floor.jump(object, step.floatValue); break;
    case Op::shake: floor.shake(object, static_cast<unsigned int>(step.value)); break;
    case Op::animate: floor.animate(object, step.values, step.value, step.floatValue); break;
    case Op::specificEffect: floor.runSpecificEffect(step.target, step.value); break;
    }
}

void GameBlockAbstract::deliverToItemBar(const GameEventSequence& step) {
    if (!itemDelegate) return reportMissingReceiver(blockId, "item bar", step);
    if (step.type == Op::addItem)
        itemDelegate->addItem(step.target);
    else
        itemDelegate->removeItem(step.target);
}

void GameBlockAbstract::deliverToSoundPlayer(const GameEventSequence& step) {
    if (!soundDelegate) return reportMissingReceiver(blockId, "sound player", step);
    GameEventSoundDelegate& sound = *soundDelegate;
    switch (step.type) {
    case Op::se: sound.playSE(static_cast<unsigned int>(step.value)); break;
    case Op::bgmPlay: sound.playBGM(static_cast<unsigned int>(step.value)); break;
    case Op::bgmPlayBack: sound.playBackBGM(); break;
    case Op::bgmStop: sound.stopBGM(); break;
    // The stage's scheduler runs the fade.
    case Op::bgmFadeOut:
        sound.fadeOutBGM(dynamic_cast<engine::Node*>(eventDelegate), step.floatValue);
        break;
    }
}

void GameBlockAbstract::deliverToFlagStore(const GameEventSequence& step) {
    const bool namesBlock = step.values.size() >= 2;
    const auto block = namesBlock ? static_cast<unsigned int>(step.values[0]) : blockId;
    const auto flag = static_cast<unsigned int>(namesBlock ? step.values[1] : step.value);
    const auto playerId = static_cast<unsigned int>(ModelPlayer::find().id);
    if (step.type == Op::flag)
        ModelPlayerFlag::enFlag(playerId, block, flag);
    else
        ModelPlayerFlag::deFlag(playerId, block, flag);
}

// --- generic requests ---

void GameBlockAbstract::launchWithItemId(int itemId) {
    if (itemId == 40)
        pushShowModule(buttonOrderBlock, ResponderId::gimicButtonOrder, 1);
    else if (itemId == 46)
        pushShowModule(sharedPictureBlock, ResponderId::accessibleImage, 1);
    else
        pushShowItemDetail(itemId);
    executeSequence();
}

void GameBlockAbstract::launchItemDetailEvent(int eventId) {
    const int message = eventId / 1000;
    if (message == 0) {
        pushHideModule(ResponderId::accessibleImage);
        pushResponder(ResponderId::floor);
    } else {
        pushMessage(message + 400);
        pushResponder(ResponderId::accessibleImage);
    }
    executeSequenceIfAny();
}

void GameBlockAbstract::launchAfterMoveTo(engine::Vec2 address, int objectId, int eventId) {
    pushMoveTo(objectId, address);
    launch(eventId);
}

void GameBlockAbstract::launchOpeningEvent() { launchNextEventOrFinish(); }

void GameBlockAbstract::launchSave() {
    pushShowModule(ResponderId::message, 0);
    appendStep(Op::customMessage).lines = {engine::Value("已存档。")};
    pushHideModule(ResponderId::message);
    pushResponder(ResponderId::floor);
    executeSequence();
}

int GameBlockAbstract::getSelectedItemId() {
    return itemDelegate ? itemDelegate->getSelectedItemId() : -1;
}

void GameBlockAbstract::pushSharedEvent(int eventId) {
    if (eventId >= 2002 && eventId <= 2007) {
        // The pictures of block 10 that events 2002, 2003, … put in place of the open one.
        static constexpr int pictures[] = {2, 3, 4, 6, 5, 1};
        pushHideModule(ResponderId::accessibleImage);
        pushShowModule(sharedPictureBlock, ResponderId::accessibleImage, pictures[eventId - 2002]);
        return;
    }
    if (eventId >= 2009 && eventId <= 2014) {
        pushMessage(1004 + eventId - 2009);
        pushResponder(ResponderId::accessibleImage);
        return;
    }
    switch (eventId) {
    case 2000:  // the button-order puzzle closed without a result
        pushHideModule(ResponderId::gimicButtonOrder);
        pushResponder(ResponderId::floor);
        break;
    case 2001:  // the button-order puzzle solved: item 40 becomes item 41
        pushWait(0.5f);
        pushHideModule(ResponderId::gimicButtonOrder);
        pushSE(6);
        pushMessage(1001);
        pushSimpleImage(58);
        pushMessage(1002);
        pushAddItem(41);
        pushRemoveItem(40);
        pushMessage(1003);
        pushResponder(ResponderId::floor);
        break;
    case 2008:  // the picture of item 46 closed
        pushHideModule(ResponderId::accessibleImage);
        pushResponder(ResponderId::floor);
        break;
    case 10000:  // the instruction pages closed
        pushHideModule(ResponderId::instruction);
        pushResponder(ResponderId::floor);
        break;
    case 10001:  // the header asked for the instruction pages
        pushShowModule(ResponderId::instruction, 0);
        break;
    }
}

// --- push operations ---

GameEventSequence& GameBlockAbstract::appendStep(int type) {
    GameEventSequence& step = eventSequence.emplace_back();
    step.type = type;
    return step;
}

void GameBlockAbstract::pushAchievement(char const* name, float percent) {
    GameEventSequence& step = appendStep(Op::achievement);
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
    pushResponder(static_cast<unsigned int>(type));
    GameEventSequence& step = appendStep(Op::showModule);
    step.target = type;
    step.value = definition;
}

void GameBlockAbstract::pushShowModule(int block, int type, int definition) {
    pushResponder(static_cast<unsigned int>(type));
    GameEventSequence& step = appendStep(Op::showModule);
    step.target = type;
    step.values = {block, definition};
}

void GameBlockAbstract::pushHideModule(int type) { appendStep(Op::hideModule).target = type; }

void GameBlockAbstract::pushShowItemDetail(int itemId) {
    pushResponder(ResponderId::accessibleImage);
    GameEventSequence& step = appendStep(Op::showItemDetail);
    step.target = static_cast<int>(ResponderId::accessibleImage);
    step.value = itemId;
}

void GameBlockAbstract::pushWait(float seconds) { appendStep(Op::wait).floatValue = seconds; }

void GameBlockAbstract::pushSE(int effect) { appendStep(Op::se).value = effect; }

void GameBlockAbstract::pushAddGoldBy(int amount) { appendStep(Op::addGoldBy).value = amount; }

void GameBlockAbstract::pushAddGoldTo(int amount) { appendStep(Op::addGoldTo).value = amount; }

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
