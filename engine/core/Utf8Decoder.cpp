/*
 * Decodes UTF-8 in one forward pass: the lead byte gives the length, the following bytes add six
 * bits apiece, and the result is checked before it is kept. A rejected sequence skips just one
 * byte, so the loop always moves on.
 */
#include "engine/core/Utf8Decoder.h"

namespace engine {

namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

// Length of the sequence a lead byte announces, 0 for a byte that cannot start one.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead < 0xE0) return 2;
    if (lead >= 0xE0 && lead < 0xF0) return 3;
    if (lead >= 0xF0 && lead < 0xF5) return 4;
    return 0;
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = sequenceLength(lead);
        if (length == 0 || i + length > text.size()) {
            out.push_back(replacementCharacter);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: for E2 82 AC, 0x7F >> 3 is 0x0F, leaving 2, and
        // the loop builds 0x20AC.
        char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!valid || codePoint < smallest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            out.push_back(replacementCharacter);
            ++i;
            continue;
        }
        out.push_back(codePoint);
        i += length;
    }
    return out;
}

}  // namespace engine
