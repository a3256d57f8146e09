#pragma once

#include <string>
#include <vector>

namespace explore {

// The texts one after another with `separator` between them.
std::string joinTexts(const std::vector<std::string>& texts, const std::string& separator);

// The parts of `text` between the separators; with `maxParts`, the last part keeps the rest.
std::vector<std::string> splitText(const std::string& text, char separator, size_t maxParts = 0);

}  // namespace explore
