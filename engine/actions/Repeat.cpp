/*
 * Builds the repeat as a sequence listing the same action pointer `times` times.
 */
#include "engine/actions/Repeat.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return autoreleased(new Repeat(std::vector<FiniteTimeAction*>(times, action)));
}

}  // namespace engine
