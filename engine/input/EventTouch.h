#pragma once

#include <vector>

#include "engine/input/Event.h"
#include "engine/input/Touch.h"

namespace engine {

// A change of one or more touches: they began, moved, ended or were cancelled.
class EventTouch : public Event {
public:
    enum class EventCode { Began, Moved, Ended, Cancelled };

    // A change of the given touches.
    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::Touch), code_(code), touches_(std::move(touches)) {}
    // What happened, and to which touches.
    EventCode getEventCode() const { return code_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

private:
    EventCode code_;
    std::vector<Touch*> touches_;
};

}  // namespace engine
