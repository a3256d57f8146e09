#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Value.h"

namespace engine {

// Property lists (XML or binary, our own readers) read into values. Readers never fail: a missing file gives a
// null value and logs `missing file: NAME` once; a malformed one logs the file name.
class Plist {
public:
    // Parses property-list bytes; `name` only names the source in log lines.
    static Value parse(const uint8_t* data, size_t size, const std::string& name);
    // Reads a resource file (or absolute path).
    static Value readFile(const std::string& name);
    // Reads a file whose root must be an array; any other root logs the file and gives [].
    static ValueVector readArray(const std::string& name);
    // Reads a file whose root must be a dictionary; any other root logs the file and gives {}.
    static ValueMap readDictionary(const std::string& name);
    // Writes a value as an XML property list (tools and tests write fixtures with it).
    static std::string toXml(const Value& value);
};

}  // namespace engine
