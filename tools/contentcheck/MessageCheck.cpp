#include "tools/contentcheck/MessageCheck.h"

namespace Qv {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Counts the characters of a line into `characters` and tells whether each of them takes three
// bytes in UTF-8; when one does not, `badCharacter` is its position, counted from 1.
bool countFullWidth(const std::string& line, size_t& characters, size_t& badCharacter) {
    characters = 0;
    for (size_t i = 0; i < line.size(); i += 3, ++characters) {
        const auto lead = static_cast<unsigned char>(line[i]);
        const bool threeBytes = (lead & 0xF0) == 0xE0 && i + 2 < line.size() &&
                                isContinuation(static_cast<unsigned char>(line[i + 1])) &&
                                isContinuation(static_cast<unsigned char>(line[i + 2]));
        if (!threeBytes) {
            badCharacter = characters + 1;
            return false;
        }
    }
    return true;
}

}  // namespace

void MessageCheck::check(const engine::Value& lines, const std::string& file, const std::string& messageId,
                         bool windowLines, Findings& findings) {
    if (lines.getType() != engine::Value::Type::Array) return;  // reported by the file's schema
    const engine::ValueVector& all = lines.asValueVector();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].getType() != engine::Value::Type::String) continue;
        const std::string key = "line " + std::to_string(i + 1);
        size_t characters = 0;
        size_t bad = 0;
        if (!countFullWidth(all[i].asString(), characters, bad))
            findings.add(file, messageId, key, "character " + std::to_string(bad) + " is not full-width");
        else if (windowLines && characters > maxLineLength)
            findings.add(file, messageId, key,
                         std::to_string(characters) + " characters, more than the " + std::to_string(maxLineLength) +
                             " a line holds");
    }
}

}  // namespace Qv
