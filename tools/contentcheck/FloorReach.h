#pragma once

#include <set>
#include <vector>

#include "tools/contentcheck/ObjectRecord.h"

namespace Qv {

// The cells the hero can walk to on a floor as it is built: the floor file's walkable cells,
// less those under the blocking objects placed at the start, walked from the hero's start (the
// cell of object 0). Objects that scripts remove, make passable or move away leave their cells
// open, since the story opens them.
class FloorReach {
public:
    FloorReach(int width, int height, std::vector<int> terrain, const std::vector<ObjectRecord>& objects,
               const std::set<int>& openedObjects);

    // Whether the object file places the hero (object 0) at the start, on the grid.
    bool hasStart() const { return start; }
    // Whether the hero can walk onto the cell.
    bool canStandOn(int column, int row) const;
    // Whether the hero can walk onto the cell or onto one of its four edge neighbours (from
    // where it reaches a blocking object on the cell).
    bool canReach(int column, int row) const;

private:
    int width;
    int height;
    std::vector<bool> reached;
    bool start = false;
};

}  // namespace Qv
