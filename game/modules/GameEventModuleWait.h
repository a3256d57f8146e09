#pragma once

#include "game/modules/GameEventModuleAbstract.h"

namespace Qv {

// The wait timer: lets a script pause for a number of seconds. It shows nothing and takes no
// touches; the stage takes the touches away from everyone while it counts.
class GameEventModuleWait : public GameEventModuleAbstract {
public:
    // A 1 × 1 timer without children; null when it cannot be built.
    static GameEventModuleWait* create();
    bool init() override;

    // Starts the timer: one report `seconds` later.
    void wait(float seconds);
    // The timer's call-back: stops the timer, then reports that the script may go on.
    void waited(float elapsed);

    // The timer has nothing to show, so it is never hidden or shown.
    void suspend() override {}
    void resume() override {}
};

}  // namespace Qv
