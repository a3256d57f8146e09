#pragma once

#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Event;

// Receives key releases (the back key).
class EventListenerKeyboard : public EventListener {
public:
    // A listener with no call-back yet.
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace engine
