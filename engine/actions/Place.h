#pragma once

#include "engine/actions/ActionInstant.h"
#include "engine/core/Geometry.h"

namespace engine {

// Puts the node at a position when reached.
class Place : public ActionInstant {
public:
    // An action putting its node at `position`.
    static Place* create(Vec2 position) { return autoreleased(new Place(position)); }
    void update(double t) override;

private:
    explicit Place(Vec2 position) : position_(position) {}
    Vec2 position_;
};

}  // namespace engine
