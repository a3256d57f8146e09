#pragma once

#include <vector>

namespace Qv {

// One accepted arrangement of a sliding-tile puzzle: the piece on place 0, place 1, …
struct PiecePatternDef {
    int eventId = 0;
    std::vector<int> pattern;
};

}  // namespace Qv
