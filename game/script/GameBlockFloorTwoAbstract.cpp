/*
 * Tries the base executor first; only if that returns false and the cursor still holds a step is
 * floor two's own operation tried.
 */
#include "game/script/GameBlockFloorTwoAbstract.h"

#include "game/floor/GameFloor2.h"

namespace Qv {

bool GameBlockFloorTwoAbstract::executeSequence() {
    if (GameBlockAbstract::executeSequence()) return true;
    const std::optional<GameEventSequence> step = stepAtCursor();
    auto* floor = dynamic_cast<GameFloor2*>(floorDelegate);
    if (!step || floor == nullptr || !runFloorTwoStep(*floor, *step)) return false;
    launchNextEventOrFinish();
    return true;
}

}  // namespace Qv
