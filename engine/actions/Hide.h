#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes the node invisible when reached.
class Hide : public ActionInstant {
public:
    // An action hiding its node.
    static Hide* create() { return autoreleased(new Hide()); }
    void update(double t) override;

private:
    Hide() = default;
};

}  // namespace engine
