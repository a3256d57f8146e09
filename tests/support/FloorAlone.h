#pragma once

#include "engine/core/RefPtr.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"

namespace Qv {
class GameFloorDelegate;
}

namespace testsupport {

// Enters floor `number` (coming from `fromFloor`), renders it alone in a scene and gives it the
// touches, as the stage does; the listener that feeds it, or null when no floor was entered.
engine::RefPtr<engine::EventListenerTouchAllAtOnce> showFloorAlone(int number, unsigned int fromFloor,
                                                                   Qv::GameFloorDelegate* delegate);

}  // namespace testsupport
