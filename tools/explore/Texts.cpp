/*
 * Joins texts with a separator and cuts a text apart at a character, keeping empty parts, so a
 * split gives at least one part even for an empty text.
 */
#include "tools/explore/Texts.h"

namespace explore {

std::string joinTexts(const std::vector<std::string>& texts, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i) out.append(separator);
        out.append(texts[i]);
    }
    return out;
}

std::vector<std::string> splitText(const std::string& text, char separator, size_t maxParts) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The limit leaves room for the remainder: with maxParts 2, "a,b,c" gives "a" and "b,c"; 0
    // means no limit.
    while (maxParts == 0 || parts.size() + 1 < maxParts) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos) break;
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace explore
