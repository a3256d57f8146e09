/*
 * Builds sprite-frame names from a record's image number; imageId 7, direction 3 and pose 1 give
 * "object_7_3_1.png".
 */
#include "game/floor/GameObjectDef.h"

namespace Qv {

std::string GameObjectDef::objectFrameName(int frame) const {
    return "object_" + std::to_string(imageId) + "_" + std::to_string(frame) + ".png";
}

std::string GameObjectDef::personFrameName(int direction, int pose) const {
    return "object_" + std::to_string(imageId) + "_" + std::to_string(direction) + "_" + std::to_string(pose) +
           ".png";
}

}  // namespace Qv
