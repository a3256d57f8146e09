#pragma once

#include <string>
#include <vector>

namespace Qv {

// One message of a message file: its lines in display order, each shown as stored.
struct MessageDef {
    int messageId = -1;              // −1: not found
    std::vector<std::string> lines;
};

}  // namespace Qv
