/*
 * Reads typed fields out of one parsed dictionary and logs a warning with file and path when a
 * value is missing or unusable. A plain read goes through readMember, which fetches the value with
 * member, converts it into a temporary with the matching convert overload and assigns the field
 * only on success. child and children make entries for nested values with a longer path, so a
 * nested record's warnings still name their place. A quiet entry stops at member, so one bad
 * dictionary does not cause a warning per key.
 */
#include "game/modules/DefinitionEntry.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <regex>

#include "engine/core/Log.h"

namespace Qv {

namespace {

// The whole text is a number (surrounding blanks allowed); `parse` is strtol or strtod.
template <class Number, class Parse>
bool parseWhole(const std::string& text, Parse parse, Number& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol and strtod set errno on a range error but do not clear it on success, so a leftover
    // ERANGE would reject a good number.
    errno = 0;
    out = parse(begin, &end);
    // An end still at begin means no number was found, as in "" or "abc". "12a" gets past this
    // test and fails at the last one, because "a" is left over; "12 " passes.
    if (end == begin || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t') ++end;
    return *end == '\0';
}

// Rejects NaN, infinities and anything outside the int range, so that the conversion to int that
// follows cannot overflow.
bool fitsInt(double number) { return std::isfinite(number) && number >= INT_MIN && number <= INT_MAX; }

// A short readable form of a value for log lines.
std::string describe(const engine::Value& value) {
    std::string kind = engine::typeName(value.getType());
    if (value.getType() != engine::Value::Type::String) return kind;
    std::string text = value.asString();
    if (text.size() > 40) text = text.substr(0, 40) + "…";
    return kind + " \"" + text + "\"";
}

}  // namespace

// The body uses path_ rather than the argument, which has been moved from by then.
DefinitionEntry::DefinitionEntry(const engine::Value& dictionary, std::string file, std::string path)
    : DefinitionEntry(dictionary, std::move(file), std::move(path), false) {
    if (dictionary.getType() == engine::Value::Type::Dictionary) return;
    // A null root is a missing or malformed file, which the property-list reader has logged.
    if (!dictionary.isNull()) warnKind(path_, "dictionary", dictionary);
    // From here member returns null for this entry, so reads leave their fields alone without
    // logging.
    quiet_ = true;
}

// Keeps only the address of the value, so the parsed content must outlive the entry and its
// children.
DefinitionEntry::DefinitionEntry(const engine::Value& value, std::string file, std::string path, bool quiet)
    : value_(&value), file_(std::move(file)), path_(std::move(path)), quiet_(quiet) {}

void DefinitionEntry::read(const char* key, int& field) const { readMember(key, field); }
void DefinitionEntry::read(const char* key, bool& field) const { readMember(key, field); }
void DefinitionEntry::read(const char* key, float& field) const { readMember(key, field); }
void DefinitionEntry::read(const char* key, std::string& field) const { readMember(key, field); }
void DefinitionEntry::read(const char* key, std::vector<int>& field) const { readMember(key, field); }
void DefinitionEntry::read(const char* key, std::vector<std::string>& field) const { readMember(key, field); }
void DefinitionEntry::read(const char* key, std::vector<std::vector<int>>& field) const {
    readMember(key, field);
}

bool DefinitionEntry::has(const char* key) const { return value_->hasKey(key); }

void DefinitionEntry::readPoint(const char* key, std::string& field) const {
    readPlacement(key, field, "{x,y}", 2, 0);
}

void DefinitionEntry::readRect(const char* key, std::string& field) const {
    readPlacement(key, field, "{{x,y},{w,h}}", 2, 2);
}

void DefinitionEntry::readPlacement(const char* key, std::string& field, const char* shape, size_t positions,
                                    size_t sizes) const {
    // Works on a copy: the field changes only once the text has been judged, and a missing key
    // leaves it as it was.
    std::string text = field;
    readMember(key, text);
    if (!has(key)) return;  // logged as missing
    // The text without spaces must have the shape's braces and commas around plain numbers.
    std::string compact;
    for (char c : text)
        if (c != ' ') compact += c;
    // Turns the shape into a regular expression: braces are escaped, commas stay, and a letter
    // becomes a captured decimal number. "{x,y}" thus accepts "{10, -20.5}" once its spaces are
    // gone, but not "{10}", "{+1,2}" or "{.5,2}".
    std::string pattern;
    for (const char* c = shape; *c; ++c) {
        if (*c == '{' || *c == '}')
            pattern += std::string(R"(\)") + *c;
        else if (*c == ',')
            pattern += ',';
        else
            pattern += R"((-?[0-9]+(?:\.[0-9]+)?))";
    }
    std::smatch numbers;
    // numbers[0] is the whole match, hence the one extra: a point gives 3 entries, a rectangle 5.
    bool usable = std::regex_match(compact, numbers, std::regex(pattern)) && numbers.size() == positions + sizes + 1;
    for (size_t i = 0; usable && i < positions + sizes; ++i) {
        const double value = std::stod(numbers[i + 1].str());
        // Positions come first and may be negative; the sizes after them may not.
        // "{{-10,0},{50,20}}" passes, "{{0,0},{-5,20}}" does not.
        usable = i < positions ? std::fabs(value) <= placementLimit : value >= 0 && value <= placementLimit;
    }
    if (usable) {
        // Stores the text as written, spaces included, not the compact form used for matching.
        field = text;
        return;
    }
    report(key, "'" + text + "' is not a " + shape + " placement within " +
                    std::to_string(static_cast<int>(placementLimit)) + " points; it places nothing");
    field.clear();
}

void DefinitionEntry::report(const std::string& key, const std::string& problem) const {
    warn(locate(key), problem);
}

DefinitionEntry DefinitionEntry::child(const char* key) const {
    const engine::Value* found = member(key);
    if (found == nullptr) return DefinitionEntry(engine::Value::Null, file_, locate(key), true);
    return DefinitionEntry(*found, file_, locate(key));
}

// An empty result and an empty list differ for the caller: the first leaves its field unchanged,
// the second clears it.
std::optional<std::vector<DefinitionEntry>> DefinitionEntry::children(const char* key) const {
    const engine::Value* found = member(key);
    if (found == nullptr) return std::nullopt;
    const std::string where = locate(key);
    if (found->getType() != engine::Value::Type::Array) {
        warnKind(where, "array", *found);
        return std::nullopt;
    }
    std::vector<DefinitionEntry> elements;
    const engine::ValueVector& array = found->asValueVector();
    for (size_t i = 0; i < array.size(); ++i)
        elements.emplace_back(array[i], file_, where + "[" + std::to_string(i) + "]");
    return elements;
}

const engine::Value* DefinitionEntry::member(const char* key) const {
    // Must come before the key test, or a quiet entry would log every key as missing.
    if (quiet_) return nullptr;
    if (!value_->hasKey(key)) {
        warn(locate(key), "missing key");
        return nullptr;
    }
    // Points into the parsed value, so it is valid only as long as that content is.
    return &(*value_)[key];
}

template <class Field>
void DefinitionEntry::readMember(const char* key, Field& field) const {
    const engine::Value* found = member(key);
    if (found == nullptr) return;
    // Converting into a temporary keeps the field's old value when the conversion fails.
    Field converted{};
    if (convert(*found, locate(key), converted)) field = std::move(converted);
}

bool DefinitionEntry::convert(const engine::Value& value, const std::string& where, int& out) const {
    using Type = engine::Value::Type;
    bool usable = false;
    switch (value.getType()) {
        case Type::Integer:
        // Checked as a double before asInt truncates: 3.9 is accepted and 3000000000.0 is refused.
        case Type::Float: usable = fitsInt(value.asDouble()); break;
        case Type::Bool: usable = true; break;
        case Type::String: {
            long parsed = 0;
            // Both range checks matter because the width of long depends on the platform.
            // "3000000000" fails in parseWhole where long has 32 bits, and in fitsInt where it has
            // 64.
            usable = parseWhole(value.asString(), [](const char* s, char** e) { return std::strtol(s, e, 10); },
                                parsed) &&
                     fitsInt(static_cast<double>(parsed));
            break;
        }
        default: break;
    }
    if (!usable) {
        warnKind(where, "integer", value);
        return false;
    }
    out = value.asInt();
    return true;
}

bool DefinitionEntry::convert(const engine::Value& value, const std::string& where, bool& out) const {
    if (value.getType() == engine::Value::Type::Bool) {
        out = value.asBool();
        return true;
    }
    // Other kinds go through the integer rules, so "0" gives false, "2" gives true and 0.5,
    // truncated to 0, gives false. A warning then says "integer" was expected.
    int number = 0;
    if (!convert(value, where, number)) return false;
    out = number != 0;
    return true;
}

bool DefinitionEntry::convert(const engine::Value& value, const std::string& where, float& out) const {
    using Type = engine::Value::Type;
    double parsed = 0;
    // Unlike the integer rules, a bool is not accepted here. The isfinite test is needed because
    // strtod also parses "inf" and "nan".
    const bool usable =
        value.getType() == Type::Integer || value.getType() == Type::Float ||
        (value.getType() == Type::String &&
         parseWhole(value.asString(), [](const char* s, char** e) { return std::strtod(s, e); }, parsed) &&
         std::isfinite(parsed));
    if (!usable) {
        warnKind(where, "number", value);
        return false;
    }
    out = value.asFloat();
    return true;
}

bool DefinitionEntry::convert(const engine::Value& value, const std::string& where, std::string& out) const {
    using Type = engine::Value::Type;
    const Type type = value.getType();
    if (type != Type::String && type != Type::Integer && type != Type::Float) {
        warnKind(where, "string", value);
        return false;
    }
    out = value.asString();
    return true;
}

// For rows of integers Element is itself a vector, so this overload calls itself and the path
// grows with each level, as in "rows[2][0]".
template <class Element>
bool DefinitionEntry::convert(const engine::Value& value, const std::string& where,
                              std::vector<Element>& out) const {
    if (value.getType() != engine::Value::Type::Array) {
        warnKind(where, "array", value);
        return false;
    }
    const engine::ValueVector& array = value.asValueVector();
    out.clear();
    out.reserve(array.size());
    for (size_t i = 0; i < array.size(); ++i) {
        Element element{};
        // The result is ignored on purpose: a failed element has been logged and keeps its empty
        // value, so later elements keep their index. [4, "x", 6] becomes 4, 0, 6.
        convert(array[i], where + "[" + std::to_string(i) + "]", element);
        out.push_back(std::move(element));
    }
    return true;
}

// At the root of a file without an array the path is empty, and no leading dot is added.
std::string DefinitionEntry::locate(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
}

void DefinitionEntry::warn(const std::string& where, const std::string& problem) const {
    // With an empty path the line goes straight from the file name to the problem.
    engine::logWarning("bad-value", file_ + ": " + (where.empty() ? std::string() : where + ": ") + problem);
}

void DefinitionEntry::warnKind(const std::string& where, const char* expected, const engine::Value& found) const {
    warn(where, found.isNull() ? std::string("expected ") + expected + ", found nothing"
                               : std::string("expected ") + expected + ", found " + describe(found));
}

}  // namespace Qv
