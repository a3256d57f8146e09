#pragma once

#include <string>

namespace engine {

// Appends the UTF-8 encoding of one code point.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace engine
