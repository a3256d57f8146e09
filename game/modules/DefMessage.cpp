/*
 * Finds a message by number in a group's file and checks the byte length of its lines. The group
 * overload parses the file and passes its root to the other, which does the lookup.
 */
#include "game/modules/DefMessage.h"

#include <string>

#include "game/modules/DefinitionFile.h"

namespace Qv {

MessageDef DefMessage::find(int group, int messageId) {
    const std::string name = DefinitionFile::fileName(table, group);
    // This local pointer keeps the parsed tree alive while the entry made from it is in use.
    const std::shared_ptr<const engine::Value> root = DefinitionFile::parse(name);
    return find(DefinitionEntry(*root, name, ""), messageId, group);
}

MessageDef DefMessage::find(const DefinitionEntry& messages, int messageId, std::optional<int> group) {
    const std::string key = std::to_string(messageId);
    if (!messages.has(key.c_str())) {
        if (messageId != 0) DefinitionFile::logNotFound(messages.file(), group, "message " + key);
        return MessageDef{};
    }
    MessageDef def;
    def.messageId = messageId;
    messages.read(key.c_str(), def.lines);
    for (size_t i = 0; i < def.lines.size(); ++i) {
        const size_t bytes = def.lines[i].size();
        // Two three-byte characters and one ASCII letter make 7 bytes, leaving 1, so that line is
        // reported.
        if (bytes % 3 != 0)
            messages.report(key + "[" + std::to_string(i) + "]",
                            std::to_string(bytes) + " bytes, not a whole number of three-byte characters");
    }
    return def;
}

}  // namespace Qv
