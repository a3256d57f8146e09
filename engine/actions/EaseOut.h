#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts fast and slows down: progress t becomes t^(1/rate).
class EaseOut : public ActionEase {
public:
    // Null when `action` is null.
    static EaseOut* create(FiniteTimeAction* action, float rate);

protected:
    double ease(double t) const override;

private:
    using ActionEase::ActionEase;
};

}  // namespace engine
