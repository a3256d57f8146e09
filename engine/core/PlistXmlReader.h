#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {

// Reads an XML property list; gives nothing when the text is not one (bad nesting, unknown
// element, unreadable number, deeper than 256 levels).
std::optional<Value> readXmlPlist(std::string_view text);

}  // namespace engine
