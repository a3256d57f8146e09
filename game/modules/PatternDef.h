#pragma once

#include <vector>

namespace Qv {

// One accepted pattern of an interactive-buttons puzzle: the state of the first panel, the
// second, …
struct PatternDef {
    int eventId = 0;
    std::vector<int> pattern;
};

}  // namespace Qv
