#pragma once

#include "engine/core/Geometry.h"

namespace Qv {

// Where event modules and the floor report: start an event's script or let the waiting step
// go on. Implemented by the block base and by the block handler, which forwards to the block.
class GameEventModuleDelegate {
public:
    virtual ~GameEventModuleDelegate() = default;

    // Starts the script of an event.
    virtual void launch(int eventId) = 0;
    // A spot of a tappable picture or of the item-detail view was tapped (0: the view closed).
    virtual void launchItemDetailEvent(int code) = 0;
    // Walks an object to an address, then starts an event.
    virtual void launchAfterMoveTo(engine::Vec2 address, int objectId, int eventId) = 0;
    // Lets the waiting step go on, or ends the script after its last step.
    virtual void launchNextEventOrFinish() = 0;
};

}  // namespace Qv
