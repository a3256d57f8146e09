#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// A zero-length action: it does its work on its first step and is then done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    ActionInstant() : FiniteTimeAction(0) {}

private:
    bool done_ = false;
};

}  // namespace engine
