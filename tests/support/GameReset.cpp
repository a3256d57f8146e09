#include "tests/support/GameReset.h"

#include "engine/core/AutoreleasePool.h"
#include "game/app/GameApplication.h"

namespace testsupport {

void resetGame() {
    Qv::GameApplication::getSession().reset();
    // Blocks and floors nobody holds any more go now, not at the next frame of another test.
    engine::AutoreleasePool::getInstance().drain();
}

}  // namespace testsupport
