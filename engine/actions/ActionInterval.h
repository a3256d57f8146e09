#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that spreads its change over its duration. It finishes at the first step at which
// its elapsed time reaches the duration, with its final state applied exactly (update(1)); a
// zero-length one finishes on its first step.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Seconds since the action started.
    double getElapsed() const { return elapsed_; }

    // Tolerance on time comparisons, so that whole numbers of fixed frames meet durations.
    static constexpr double timeEpsilon = 1e-6;

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0;
};

}  // namespace engine
