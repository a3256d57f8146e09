#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Starts slowly and speeds up: progress t becomes t^rate.
class EaseIn : public ActionEase {
public:
    // Null when `action` is null.
    static EaseIn* create(FiniteTimeAction* action, float rate);

protected:
    double ease(double t) const override;

private:
    using ActionEase::ActionEase;
};

}  // namespace engine
