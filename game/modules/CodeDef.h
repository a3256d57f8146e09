#pragma once

#include <vector>

namespace Qv {

// One accepted code of a code-break lock: the value of the first wheel, the second, …
struct CodeDef {
    int eventId = 0;
    std::vector<int> code;
};

}  // namespace Qv
