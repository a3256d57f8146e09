#pragma once

#include "engine/actions/ActionEase.h"

namespace engine {

// Speeds up through the first half and slows down through the second.
class EaseInOut : public ActionEase {
public:
    // Null when `action` is null.
    static EaseInOut* create(FiniteTimeAction* action, float rate);

protected:
    double ease(double t) const override;

private:
    using ActionEase::ActionEase;
};

}  // namespace engine
