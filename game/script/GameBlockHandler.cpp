/*
 * Keeps one current block in the game session and forwards events, taps and step advances to it.
 * Asking for a block by id replaces the current one when the ids differ; script list and cursor
 * are untouched by that and are reset separately. Requests without a current block are logged and
 * ignored.
 */
#include "game/script/GameBlockHandler.h"

#include <string>

#include "engine/core/CreateWithInit.h"
#include "engine/core/Log.h"
#include "game/app/GameApplication.h"
#include "game/script/GameBlockRegistry.h"

namespace Qv {

namespace {

// The current block is the game session's.
engine::RefPtr<GameBlockAbstract>& current() { return GameApplication::getSession().currentBlock; }

}  // namespace

GameBlockHandler* GameBlockHandler::create() { return engine::createWithInit<GameBlockHandler>(); }

bool GameBlockHandler::init() { return true; }

GameBlockHandler* GameBlockHandler::getEventModuleDelegateReceiver() {
    if (!delegateReceiver) {
        delegateReceiver = create();
        // create() hands out an autoreleased object; this retain keeps the shared receiver alive
        // between calls.
        delegateReceiver->retain();
    }
    return delegateReceiver;
}

GameBlockAbstract* GameBlockHandler::getEventInstance() { return current().get(); }

GameBlockAbstract* GameBlockHandler::getEventInstance(int blockId) {
    const auto isCurrent = [blockId] { return current() && current()->blockId == static_cast<unsigned int>(blockId); };
    if (!isCurrent()) replaceEventInstance(blockId);
    // Checked again because the replacement can fail; the caller then gets null, not a block with
    // another id.
    return isCurrent() ? current().get() : nullptr;
}

void GameBlockHandler::setEventInstance(int blockId) {
    if (!hasBlockClass(blockId)) return;
    // If creation fails, the current block is left as it was. No receivers are filled in here.
    if (GameBlockAbstract* block = GameBlockRegistry::create(blockId))
        current() = block;
    else
        engine::logError("no-block-class", "block " + std::to_string(blockId) +
                         ": its class made no block; nothing is launched on it");
}

void GameBlockHandler::releaseEventInstance() { current() = nullptr; }

void GameBlockHandler::replaceEventInstance(int blockId) {
    // Checked before the release, so an id without a class leaves the current block in place.
    if (!hasBlockClass(blockId)) return;
    releaseEventInstance();
    setEventInstance(blockId);
}

void GameBlockHandler::clearEventSequence() {
    // The cursor is an index into the list, so both are reset together.
    GameBlockAbstract::currentSequence = 0;
    GameBlockAbstract::eventSequence.clear();
}

void GameBlockHandler::launch(int eventId) {
    // The returned RefPtr holds the block during the call, even if its script replaces the current
    // block.
    if (auto block = currentBlockFor("event " + std::to_string(eventId))) block->launch(eventId);
}

void GameBlockHandler::launchItemDetailEvent(int code) {
    if (auto block = currentBlockFor("spot " + std::to_string(code)))
        block->launchItemDetailEvent(code);
}

void GameBlockHandler::launchAfterMoveTo(engine::Vec2 address, int objectId, int eventId) {
    if (auto block = currentBlockFor("walk to event " + std::to_string(eventId)))
        block->launchAfterMoveTo(address, objectId, eventId);
}

void GameBlockHandler::launchNextEventOrFinish() {
    if (auto block = currentBlockFor("next step")) block->launchNextEventOrFinish();
}

engine::RefPtr<GameBlockAbstract> GameBlockHandler::currentBlockFor(const std::string& report) {
    if (!current()) engine::logWarning("no-block", "no current block: " + report + " ignored");
    return current();
}

bool GameBlockHandler::hasBlockClass(int blockId) {
    if (GameBlockRegistry::contains(blockId)) return true;
    engine::logError("no-block-class", "no block class for block id " + std::to_string(blockId) +
                     "; nothing is launched on it");
    return false;
}

}  // namespace Qv
