#pragma once

#include <vector>

namespace engine {
class Event;
class EventListenerTouchAllAtOnce;
class Touch;
}  // namespace engine

namespace Qv {

// Something that can own the touches of the stage: the floor, the bars and the event modules.
class Respondable {
public:
    virtual ~Respondable() = default;

    // Opens this responder; for a module, `group` selects the definition file and
    // `definition` the entry in it.
    virtual void show(int group, int definition) = 0;
    // Closes this responder.
    virtual void dismiss() = 0;
    // A touch sequence began.
    virtual void respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) = 0;
    // Touches moved.
    virtual void respondOnTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) = 0;
    // Touches ended.
    virtual void respondOnTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) = 0;
    // Touches were cancelled.
    virtual void respondOnTouchesCancelled(const std::vector<engine::Touch*>& touches,
                                           engine::Event* event) = 0;

    // Binds the listener's four call-backs to the four touch operations of this object,
    // replacing earlier bindings; the listener is not registered anywhere by this call.
    void becomeResponder(engine::EventListenerTouchAllAtOnce* listener);
};

}  // namespace Qv
