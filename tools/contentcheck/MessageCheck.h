#pragma once

#include <string>

#include "engine/core/Value.h"
#include "tools/contentcheck/Findings.h"

namespace Qv {

// The rules of message text: the message window cuts lines into three-byte UTF-8 pieces, one
// cell of its 14-cell row each, so every character must be full-width.
class MessageCheck {
public:
    // Characters a line of the message window holds.
    static constexpr size_t maxLineLength = 14;

    // Checks every line of one message (`lines`, under message key `messageId`); the length
    // limit applies when `windowLines` is set (the cut-scene file has its own layout).
    static void check(const engine::Value& lines, const std::string& file, const std::string& messageId,
                      bool windowLines, Findings& findings);
};

}  // namespace Qv
