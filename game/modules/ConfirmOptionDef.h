#pragma once

#include <string>

namespace Qv {

// One answer of a confirmation.
struct ConfirmOptionDef {
    std::string label;  // the answer's text
    int eventId = 0;    // event started by this answer; 0 or less: none
    int size = 0;       // font size of the text, in points
};

}  // namespace Qv
