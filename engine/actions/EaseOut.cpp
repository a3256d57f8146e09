/*
 * Eases by taking a root of progress: at rate 2, t = 0.25 gives 0.5.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

namespace engine {

EaseOut* EaseOut::create(FiniteTimeAction* action, float rate) {
    return action ? autoreleased(new EaseOut(action, rate)) : nullptr;
}

double EaseOut::ease(double t) const { return std::pow(t, 1.0 / getRate()); }

}  // namespace engine
