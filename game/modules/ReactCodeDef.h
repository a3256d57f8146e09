#pragma once

#include <string>

namespace Qv {

// One wheel of a code-break lock.
struct ReactCodeDef {
    std::string point;       // "{x,y}", its top-left corner in picture space
    int buttonId = 0;        // names its frames and its tag
    int patterns = 0;        // number of symbols; values run from 0 to patterns − 1
    int defaultPattern = 0;  // the value when the lock opens
};

}  // namespace Qv
