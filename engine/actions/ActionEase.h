#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Runs an inner action with its progress reshaped by an easing curve of the given rate; the
// curve maps 0 to 0 and 1 to 1, so the end state is the inner action's.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

protected:
    ActionEase(FiniteTimeAction* action, float rate)
        : ActionInterval(action->getDuration()), inner_(action), rate_(rate) {}
    // The eased progress for a linear progress t.
    virtual double ease(double t) const = 0;
    float getRate() const { return rate_; }

private:
    RefPtr<FiniteTimeAction> inner_;
    float rate_;
};

}  // namespace engine
