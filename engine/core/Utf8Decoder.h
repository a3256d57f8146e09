#pragma once

#include <string>
#include <string_view>

namespace engine {

// The code points of UTF-8 text; a malformed or truncated sequence gives U+FFFD for its first
// byte and decoding goes on with the next byte.
std::u32string decodeUtf8(std::string_view text);

}  // namespace engine
