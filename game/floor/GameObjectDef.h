#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace Qv {

// One object or person that can stand on a floor, as the object file lists it.
struct GameObjectDef {
    static constexpr int typeObject = 1;
    static constexpr int typePerson = 2;

    int objectId = -1;        // unique within the object file; negative: no object
    int imageId = 0;          // first number of the sprite-frame names
    bool initialize = false;  // placed when the floor is built
    int eventId = 0;          // launched when a tap sends the hero to the object
    int type = 0;             // typeObject, typePerson; any other value is never drawn
    int defaultFrame = 1;     // an object's first frame; a person's first facing direction
    bool passibility = false; // true: its cell stays walkable under it
    engine::Vec2 address;     // the cell it stands on (column, row)

    // The sprite-frame name of an object's frame: "object_<imageId>_<frame>.png".
    std::string objectFrameName(int frame) const;
    // The sprite-frame name of a person facing `direction` in `pose` (1 standing, 2 and 3
    // walking): "object_<imageId>_<direction>_<pose>.png".
    std::string personFrameName(int direction, int pose) const;
};

}  // namespace Qv
