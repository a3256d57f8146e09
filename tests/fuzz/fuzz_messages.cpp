// Bytes of the cut-scenes' message file through the message reader, for every number the file
// holds and for one chosen by the first byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "game/cutscenes/MovieSceneAbstract.h"
#include "game/modules/DefMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::setStderrLevel(engine::LogLevel::Error), true);
    (void)quiet;
    if (size < 1) return 0;
    const engine::Value root = engine::Plist::parse(data + 1, size - 1, MovieSceneAbstract::messageFile);
    const Qv::DefinitionEntry messages(root, MovieSceneAbstract::messageFile, "");
    auto check = [&messages](int id) {
        const Qv::MessageDef message = Qv::DefMessage::find(messages, id);
        if (message.messageId != -1 && message.messageId != id) __builtin_trap();
        if (message.messageId == -1 && !message.lines.empty()) __builtin_trap();
    };
    check(static_cast<int8_t>(data[0]));
    for (const auto& [key, lines] : root.asValueMap()) check(std::atoi(key.c_str()));
    return 0;
}
