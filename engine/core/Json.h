#pragma once

#include <string>

#include "engine/core/Value.h"

namespace engine {

// Writes a value as compact JSON (dictionaries with their keys in order; null as null).
std::string toJson(const Value& value);

// Appends `text` as a quoted JSON string, escaping what JSON requires.
void appendJsonString(std::string& out, const std::string& text);

}  // namespace engine
