#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

// One finger on the screen, from its beginning to its end; locations in design points
// (origin bottom left).
class Touch : public Ref {
public:
    // A touch that begins at `location`.
    Touch(int id, Vec2 location)
        : id_(id), start_(location), previous_(location), location_(location) {}

    // The number the backend gave this finger.
    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    // The location before the last move.
    Vec2 getPreviousLocation() const { return previous_; }
    // Where the touch began.
    Vec2 getStartLocation() const { return start_; }
    // Moves the touch to a new location (the old one becomes the previous location).
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 start_;
    Vec2 previous_;
    Vec2 location_;
};

}  // namespace engine
