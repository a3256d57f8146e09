#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the node visible when reached.
class Show : public ActionInstant {
public:
    // An action showing its node.
    static Show* create() { return autoreleased(new Show()); }
    void update(double t) override;

private:
    Show() = default;
};

}  // namespace engine
