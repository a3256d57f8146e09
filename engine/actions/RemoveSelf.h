#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes the node from its parent (stopping its actions and timers) when reached.
class RemoveSelf : public ActionInstant {
public:
    // An action removing its node from the parent.
    static RemoveSelf* create() { return autoreleased(new RemoveSelf()); }
    void update(double t) override;

private:
    RemoveSelf() = default;
};

}  // namespace engine
