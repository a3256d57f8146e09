#pragma once

#include "game/floor/FloorDef.h"
#include "game/modules/DefinitionEntry.h"

namespace Qv {

// Reads the floor file "floor_<floor>.plist": a dictionary whose "terrain" and "image" keys
// each hold rows of integers, top row first, leftmost cell first. The file carries no size;
// the floor class gives it. What does not fit the grid is logged: missing terrain cells are
// blocked and extra ones ignored (the terrain values are taken in file order, row after row),
// tiles outside the grid are dropped.
class DefFloor {
public:
    static constexpr const char* table = "floor";
    static constexpr const char* columnTerrain = "terrain";
    static constexpr const char* columnImage = "image";

    // The floor file of a floor for a grid of width × height cells.
    static FloorDef read(int floor, int width, int height);
    // The record from the root dictionary of a floor file.
    static FloorDef modelize(const DefinitionEntry& root, int width, int height);
};

}  // namespace Qv
