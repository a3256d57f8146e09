#pragma once

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/input/EventListenerTouchAllAtOnce.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

namespace Qv {

// Something that can own the touches of the stage: the floor, the bars and the event modules.
class Respondable {
public:
    // Unbinds every listener bound to this object.
    virtual ~Respondable();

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
    // replacing earlier bindings; the listener is not registered anywhere by this call. A touch
    // that reaches the listener while this object's node is not on a running scene is ignored.
    void becomeResponder(engine::EventListenerTouchAllAtOnce* listener);
    // Empties the call-backs of every listener still bound to this object; the owner of the
    // listeners calls it when the node leaves the scene.
    void resignBindings();

private:
    // Whether this object is a node of a running scene.
    bool isOnScene() const;

    std::vector<engine::RefPtr<engine::EventListenerTouchAllAtOnce>> boundListeners;
};

}  // namespace Qv
