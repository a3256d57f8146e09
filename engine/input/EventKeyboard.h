#pragma once

#include "engine/input/Event.h"
#include "engine/input/KeyCode.h"

namespace engine {

// A key that was pressed or released.
class EventKeyboard : public Event {
public:
    // A press or a release of `key`.
    EventKeyboard(KeyCode key, bool pressed)
        : Event(Type::Keyboard), key_(key), pressed_(pressed) {}
    KeyCode getKeyCode() const { return key_; }
    bool isPressed() const { return pressed_; }

private:
    KeyCode key_;
    bool pressed_;
};

}  // namespace engine
