#pragma once

#include <string>

namespace Qv {

// One entry of an object file, as far as the checks need it.
struct ObjectRecord {
    int objectId = -1;
    int eventId = 0;
    bool initialize = false;
    bool passable = false;
    int column = 0;
    int row = 0;
    // How findings name the entry ("objectId 12").
    std::string entry;
};

}  // namespace Qv
