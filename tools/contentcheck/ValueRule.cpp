/*
 * Matches content values against a tree of rules. The factory functions build the tree: list and
 * map rules hold one item rule, dictionary rules hold their fields. Checking walks rule and value
 * side by side, adds a finding at each mismatch and carries on with the siblings, extending the
 * key path on the way down. Event ids are collected by a similar walk through lists and
 * dictionaries that reports nothing, so it can also run on values that break their rule.
 */
#include "tools/contentcheck/ValueRule.h"

#include <regex>

namespace Qv {

namespace {

using Type = engine::Value::Type;

// Takes an optional minus sign, digits and an optional fraction, with spaces around: " -2.5 "
// matches, while "+2", ".5", "2." and "1e3" do not.
const std::string numberPattern = R"(\s*-?\d+(\.\d+)?\s*)";

bool isNumericString(const engine::Value& value, bool wholeOnly) {
    if (value.getType() != Type::String) return false;
    static const std::regex whole(R"(\s*-?\d+\s*)");
    static const std::regex any(numberPattern);
    return std::regex_match(value.asString(), wholeOnly ? whole : any);
}

bool isPointText(const std::string& text) {
    // Spaces are allowed around each number but not outside the braces: "{ 1, 2 }" matches, "
    // {1,2}" does not. The braces are escaped because a regex reads bare ones as a repeat count.
    static const std::regex point("\\{" + numberPattern + "," + numberPattern + "\\}");
    return std::regex_match(text, point);
}

bool isRectText(const std::string& text) {
    static const std::regex rect("\\{\\s*\\{" + numberPattern + "," + numberPattern + "\\}\\s*,\\s*\\{" +
                                 numberPattern + "," + numberPattern + "\\}\\s*\\}");
    return std::regex_match(text, rect);
}

bool isInteger(const engine::Value& value) { return ValueRule::integerOf(value).has_value(); }

bool isNumber(const engine::Value& value) {
    return value.getType() == Type::Integer || value.getType() == Type::Float || isNumericString(value, false);
}

std::string indexed(const std::string& key, size_t index) { return key + "[" + std::to_string(index) + "]"; }

// At the top level the key is empty, and the field then stands alone without a leading dot.
std::string nested(const std::string& key, const std::string& field) { return key.empty() ? field : key + "." + field; }

}  // namespace

// Only list and map rules get an item, and check and collectEventIds use it without a null test.
// The constructor is private, so the factories keep this true.
ValueRule::ValueRule(Kind kind, std::vector<FieldRule> fields, std::shared_ptr<const ValueRule> item)
    : kind(kind), fields(std::move(fields)), item(std::move(item)) {}

ValueRule ValueRule::integer() { return ValueRule(Kind::integer); }
ValueRule ValueRule::number() { return ValueRule(Kind::number); }
ValueRule ValueRule::flag() { return ValueRule(Kind::flag); }
ValueRule ValueRule::string() { return ValueRule(Kind::string); }
ValueRule ValueRule::point() { return ValueRule(Kind::point); }
ValueRule ValueRule::rect() { return ValueRule(Kind::rect); }
ValueRule ValueRule::listOf(ValueRule item) {
    // The item sits behind a pointer because a rule cannot contain another rule by value; copies
    // of the list rule share the same constant item.
    return ValueRule(Kind::list, {}, std::make_shared<const ValueRule>(std::move(item)));
}
ValueRule ValueRule::dictionary(std::vector<FieldRule> fields) {
    return ValueRule(Kind::dictionary, std::move(fields));
}
ValueRule ValueRule::mapOf(ValueRule item) {
    return ValueRule(Kind::map, {}, std::make_shared<const ValueRule>(std::move(item)));
}

std::optional<int> ValueRule::integerOf(const engine::Value& value) {
    // A float is refused even when it is whole, and so is the string "3.0"; the string "3" is
    // accepted.
    if (value.getType() == Type::Integer || isNumericString(value, true)) return value.asInt();
    return std::nullopt;
}

std::string ValueRule::expected() const {
    switch (kind) {
    case Kind::integer:
        return "an integer";
    case Kind::number:
        return "a number";
    case Kind::flag:
        return "an integer or a boolean";
    case Kind::string:
        return "a string";
    case Kind::point:
        return "a point string {x,y}";
    case Kind::rect:
        return "a rectangle string {{x,y},{w,h}}";
    case Kind::list:
        return "an array";
    case Kind::dictionary:
    case Kind::map:
        return "a dictionary";
    }
    return "";
}

void ValueRule::check(const engine::Value& value, const std::string& file, const std::string& entry,
                      const std::string& key, Findings& findings) const {
    const auto wrongKind = [&](const std::string& at) {
        findings.add(file, entry, at, "should be " + expected() + ", not " + engine::typeName(value.getType()));
    };
    switch (kind) {
    case Kind::integer:
        if (!isInteger(value)) wrongKind(key);
        return;
    case Kind::number:
        if (!isNumber(value)) wrongKind(key);
        return;
    case Kind::flag:
        // Numeric strings pass here too, since isInteger takes them; only this rule accepts a
        // boolean.
        if (!isInteger(value) && value.getType() != Type::Bool) wrongKind(key);
        return;
    case Kind::string:
        if (value.getType() != Type::String) wrongKind(key);
        return;
    case Kind::point:
        if (value.getType() != Type::String || !isPointText(value.asString())) wrongKind(key);
        return;
    case Kind::rect:
        if (value.getType() != Type::String || !isRectText(value.asString())) wrongKind(key);
        return;
    case Kind::list: {
        // A value that is no array gives one finding, and nothing below it is looked at.
        if (value.getType() != Type::Array) return wrongKind(key);
        const engine::ValueVector& items = value.asValueVector();
        // With key "reactRects", item 2 is checked under "reactRects[2]", and its field "rect"
        // under "reactRects[2].rect".
        for (size_t i = 0; i < items.size(); ++i) item->check(items[i], file, entry, indexed(key, i), findings);
        return;
    }
    case Kind::map:
        if (value.getType() != Type::Dictionary) return wrongKind(key);
        for (const auto& [name, inner] : value.asValueMap()) item->check(inner, file, entry, nested(key, name), findings);
        return;
    case Kind::dictionary:
        if (value.getType() != Type::Dictionary) return wrongKind(key);
        // Only the fields of the rule are visited, so extra keys in the value pass without a
        // finding. A missing key gives one finding and its own rule is not run.
        for (const FieldRule& field : fields) {
            if (!value.hasKey(field.key))
                findings.add(file, entry, nested(key, field.key), "required key is missing");
            else
                field.rule.check(value[field.key], file, entry, nested(key, field.key), findings);
        }
        return;
    }
}

void ValueRule::collectEventIds(const engine::Value& value, const std::string& key,
                                std::vector<std::pair<std::string, int>>& eventIds) const {
    if (kind == Kind::list && value.getType() == Type::Array) {
        const engine::ValueVector& items = value.asValueVector();
        for (size_t i = 0; i < items.size(); ++i) item->collectEventIds(items[i], indexed(key, i), eventIds);
        return;
    }
    if (kind != Kind::dictionary || value.getType() != Type::Dictionary) return;
    for (const FieldRule& field : fields) {
        if (!value.hasKey(field.key)) continue;
        const engine::Value& inner = value[field.key];
        const std::optional<int> id = field.eventId ? integerOf(inner) : std::nullopt;
        // Ids written as strings count as well: "12" is collected as 12. Zero and negative ids
        // mean no event and are left out.
        if (id && *id > 0) eventIds.emplace_back(nested(key, field.key), *id);
        field.rule.collectEventIds(inner, nested(key, field.key), eventIds);
    }
}

}  // namespace Qv
