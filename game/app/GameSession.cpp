/*
 * Empties the session in place: the script, block, floor and layout go back to their starting
 * values, while a sound player that already exists is reset but kept.
 */
#include "game/app/GameSession.h"

#include "game/app/GameClasses.h"
#include "game/floor/GameFloorAbstract.h"
#include "game/script/GameBlockAbstract.h"
#include "game/sound/JukeBox.h"

namespace Qv {

GameSession::GameSession() = default;

GameSession::~GameSession() = default;

void GameSession::reset() {
    eventSequence.clear();
    currentSequence = 0;
    currentBlock = nullptr;
    currentFloor = nullptr;
    defaultPosition = {};
    respondableArea = {};
    spriteCache.clearSpriteBatchNodeCache();
    if (jukeBox) jukeBox->reset();
    GameClasses::resetBlockCounters();
}

}  // namespace Qv
