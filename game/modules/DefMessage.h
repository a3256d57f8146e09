#pragma once

#include <optional>

#include "game/modules/DefinitionEntry.h"
#include "game/modules/MessageDef.h"

namespace Qv {

// Reads the message files "message_<group>.plist": a dictionary from message numbers written
// in decimal to arrays of lines. The message window cuts lines into three-byte characters, so
// a line of another length is logged (and kept as it is).
class DefMessage {
public:
    static constexpr const char* table = "message";

    // The message of a group's file; a fresh record (id −1) when the file or the number is
    // missing, which is logged except for message 0, the number scripts use for no message.
    static MessageDef find(int group, int messageId);
    // The message from the root dictionary of a read message file.
    static MessageDef find(const DefinitionEntry& messages, int messageId, std::optional<int> group = std::nullopt);
};

}  // namespace Qv
