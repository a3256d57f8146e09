#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/core/Value.h"

namespace engine {

// Reads a binary property list ("bplist00"); gives nothing when the bytes are not a complete,
// consistent one (offsets out of range, references past the object table, nesting too deep).
std::optional<Value> readBinaryPlist(const uint8_t* data, size_t size);

}  // namespace engine
