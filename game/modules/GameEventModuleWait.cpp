/*
 * Runs one keyed timer per wait and reports when it fires.
 */
#include "game/modules/GameEventModuleWait.h"

#include "engine/core/CreateWithInit.h"

namespace Qv {

namespace {
constexpr const char* timerKey = "waited";
}  // namespace

GameEventModuleWait* GameEventModuleWait::create() { return engine::createWithInit<GameEventModuleWait>(); }

bool GameEventModuleWait::init() {
    if (!GameEventModuleAbstract::init()) return false;
    setContentSize({1, 1});
    return true;
}

void GameEventModuleWait::wait(float seconds) {
    schedule([this](float elapsed) { waited(elapsed); }, seconds, timerKey);
}

void GameEventModuleWait::waited(float) {
    // The timer is stopped before the report, since the report may lead to a new wait under the
    // same key.
    unschedule(timerKey);
    reportNextEventOrFinish();
}

}  // namespace Qv
