/*
 * Turns an outcome into one line of text and back, so that it can pass between processes. The
 * encoder cleans each free text, joins lists with one separator and the seven fields with another,
 * and the decoder splits in the opposite order. The two must agree on the order and number of the
 * fields.
 */
#include "tools/explore/Outcome.h"

#include <cstdlib>

#include "tools/explore/Texts.h"

namespace explore {

namespace {

constexpr char fieldSeparator = '\x1e';
constexpr char itemSeparator = '\x1f';
// The decoder knows only the kinds listed here, so a kind added to the enum needs an entry here as
// well as a name.
constexpr Outcome::Kind kinds[] = {Outcome::Kind::state, Outcome::Kind::ending, Outcome::Kind::exit,
                                   Outcome::Kind::fault, Outcome::Kind::unavailable};

// Separators and line ends inside a text become spaces.
std::string clean(const std::string& text) {
    // A separator left inside a text would shift the fields after it; the replacement is not
    // undone on decoding.
    std::string out = text;
    for (char& c : out)
        if (c == fieldSeparator || c == itemSeparator || c == '\n' || c == '\r') c = ' ';
    return out;
}

std::string joined(const std::vector<std::string>& items) {
    std::vector<std::string> cleaned;
    for (const std::string& item : items) cleaned.push_back(clean(item));
    return joinTexts(cleaned, std::string(1, itemSeparator));
}

}  // namespace

const char* Outcome::kindName(Kind kind) {
    switch (kind) {
        case Kind::state: return "state";
        case Kind::ending: return "ending";
        case Kind::exit: return "exit";
        case Kind::fault: return "fault";
        case Kind::unavailable: return "unavailable";
    }
    return "";
}

std::string Outcome::encode() const {
    return joinTexts({kindName(kind), clean(key), clean(scene), std::to_string(floor), joined(lines),
                      joined(achievements), joined(faults)},
                     std::string(1, fieldSeparator));
}

bool Outcome::decode(const std::string& text, Outcome& out) {
    const std::vector<std::string> fields = splitText(text, fieldSeparator);
    if (fields.size() != 7) return false;
    bool known = false;
    for (Kind kind : kinds)
        if (fields[0] == kindName(kind)) out.kind = kind, known = true;
    // Nothing has been written to `out` at this point, so a refused text leaves it as it was.
    if (!known) return false;
    out.key = fields[1];
    out.scene = fields[2];
    out.floor = std::atoi(fields[3].c_str());
    const auto items = [](const std::string& field) {
        // An empty field stands for an empty list, not for a list holding one empty text.
        return field.empty() ? std::vector<std::string>{} : splitText(field, itemSeparator);
    };
    out.lines = items(fields[4]);
    out.achievements = items(fields[5]);
    out.faults = items(fields[6]);
    return true;
}

}  // namespace explore
