/*
 * Joins two mirrored power curves that meet at 0.5.
 */
#include "engine/actions/EaseInOut.h"

#include <cmath>

namespace engine {

EaseInOut* EaseInOut::create(FiniteTimeAction* action, float rate) {
    return action ? autoreleased(new EaseInOut(action, rate)) : nullptr;
}

// At rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
double EaseInOut::ease(double t) const {
    const double u = t * 2;
    if (u < 1) return 0.5 * std::pow(u, getRate());
    return 1.0 - 0.5 * std::pow(2 - u, getRate());
}

}  // namespace engine
