/*
 * Converts object dictionaries into records and picks those that are placed from the start. The
 * file is read by floor number, then each entry goes through modelize before it is filtered.
 */
#include "game/floor/DefGameObject.h"

namespace Qv {

GameObjectDef DefGameObject::modelize(const DefinitionEntry& dictionary) {
    GameObjectDef def;
    dictionary.read(columnObjectId, def.objectId);
    dictionary.read(columnImageId, def.imageId);
    dictionary.read(columnInitialize, def.initialize);
    dictionary.read(columnEventId, def.eventId);
    dictionary.read(columnObjectType, def.type);
    dictionary.read(columnDefaultFrame, def.defaultFrame);
    dictionary.read(columnPassibility, def.passibility);
    // The keys are integers but the address holds floats, so they pass through two ints, preset
    // from the fresh record so that an unread key keeps its default.
    int addressX = static_cast<int>(def.address.x);
    int addressY = static_cast<int>(def.address.y);
    dictionary.read(columnAddressX, addressX);
    dictionary.read(columnAddressY, addressY);
    def.address = engine::Vec2(static_cast<float>(addressX), static_cast<float>(addressY));
    return def;
}

std::vector<GameObjectDef> DefGameObject::initialObjectByFloor(int floor) {
    return initialObjects(DefinitionFile::read(table, floor));
}

std::vector<GameObjectDef> DefGameObject::initialObjects(const DefinitionFile& file) {
    std::vector<GameObjectDef> placed;
    for (size_t i = 0; i < file.content().size(); ++i) {
        // The whole entry is read before the test, so bad keys of objects left out are logged too.
        GameObjectDef def = modelize(file.entry(i));
        if (def.initialize) placed.push_back(def);
    }
    return placed;
}

}  // namespace Qv
