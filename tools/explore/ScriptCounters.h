#pragma once

#include <string>
#include <vector>

namespace explore {

// One counter that the block scripts keep in memory only (a static member, or a field of the
// current block): its name, the value the state key holds for it and how that value is
// abstracted from the real one.
struct ScriptCounter {
    std::string name;
    int keyValue = 0;
    std::string abstraction;
};

// The counters of the blocks, read from the running game; those of a block that is not current
// are absent.
std::vector<ScriptCounter> readScriptCounters();

// Every counter this program knows how to read, with its abstraction, for the report.
std::vector<ScriptCounter> knownScriptCounters();

}  // namespace explore
