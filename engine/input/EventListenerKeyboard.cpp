/*
 * Creates keyboard listeners on the heap, as their constructor is private.
 */
#include "engine/input/EventListenerKeyboard.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() {
    return autoreleased(new EventListenerKeyboard());
}

}  // namespace engine
