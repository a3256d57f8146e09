// Property-list bytes through the reader and every value conversion the game uses.
#include <cstddef>
#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"

namespace {

// Asks a value for each conversion regardless of its kind, then does the same for its children, so
// mismatched kinds are covered as well.
void touchEverything(const engine::Value& value, int depth) {
    (void)value.asInt();
    (void)value.asFloat();
    (void)value.asBool();
    std::string text = value.asString();
    (void)engine::rectFromString(text);
    (void)engine::pointFromString(text);
    // Bounds the recursion on deeply nested input: a value at depth 65 is still converted, but its
    // children are not visited.
    if (depth > 64) return;
    for (const auto& item : value.asValueVector()) touchEverything(item, depth + 1);
    for (const auto& [key, item] : value.asValueMap()) touchEverything(item, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::Log::setStderrLevel(engine::LogLevel::Error), true);
    (void)quiet;
    touchEverything(engine::Plist::parse(data, size, "fuzz.plist"), 0);
    return 0;
}
