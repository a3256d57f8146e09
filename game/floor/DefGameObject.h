#pragma once

#include <vector>

#include "game/floor/GameObjectDef.h"
#include "game/modules/DefinitionEntry.h"
#include "game/modules/DefinitionFile.h"
#include "game/modules/DefinitionLoader.h"

namespace Qv {

// Reads the object file of a floor, "object_<floor>.plist": an array of dictionaries with
// nine required integer keys each. Every call reads the file anew.
class DefGameObject : public DefinitionLoader<DefGameObject, GameObjectDef> {
public:
    static constexpr const char* table = "object";
    static constexpr const char* columnObjectId = "objectId";
    static constexpr const char* columnImageId = "imageId";
    static constexpr const char* columnInitialize = "initialize";
    static constexpr const char* columnEventId = "eventId";
    static constexpr const char* columnObjectType = "type";
    static constexpr const char* columnDefaultFrame = "defaultFrame";
    static constexpr const char* columnPassibility = "passibility";
    static constexpr const char* columnAddressX = "addressX";
    static constexpr const char* columnAddressY = "addressY";
    static constexpr const char* idColumn = columnObjectId;

    // A fresh record that takes the nine keys of one object dictionary; a key that is
    // missing or unreadable is logged and leaves the fresh value.
    static GameObjectDef modelize(const DefinitionEntry& dictionary);
    // The records of the floor's objects placed when the floor is built, in file order.
    static std::vector<GameObjectDef> initialObjectByFloor(int floor);
    // The records of a read object file whose "initialize" is not 0, in file order.
    static std::vector<GameObjectDef> initialObjects(const DefinitionFile& file);
};

}  // namespace Qv
