/*
 * Creates touch listeners on the heap, as their constructor is private.
 */
#include "engine/input/EventListenerTouchAllAtOnce.h"

namespace engine {

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    return autoreleased(new EventListenerTouchAllAtOnce());
}

}  // namespace engine
