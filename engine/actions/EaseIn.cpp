/*
 * Eases by raising progress to the rate: at rate 2, t = 0.5 gives 0.25.
 */
#include "engine/actions/EaseIn.h"

#include <cmath>

namespace engine {

EaseIn* EaseIn::create(FiniteTimeAction* action, float rate) {
    return action ? autoreleased(new EaseIn(action, rate)) : nullptr;
}

double EaseIn::ease(double t) const { return std::pow(t, getRate()); }

}  // namespace engine
