#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Value.h"
#include "tools/contentcheck/Findings.h"

namespace Qv {

struct FieldRule;

// The kind a value of a content file must have, as the game's loaders read it: numbers may be
// written as numeric strings, flags as integers or booleans, points and rectangles as "{x,y}"
// and "{{x,y},{w,h}}" strings; dictionaries name their required keys.
class ValueRule {
public:
    enum class Kind { integer, number, flag, string, point, rect, list, dictionary, map };

    // A whole number (or a string of one).
    static ValueRule integer();
    // Any number (or a string of one).
    static ValueRule number();
    // An integer (or a string of one) or a boolean.
    static ValueRule flag();
    static ValueRule string();
    // A string "{x,y}".
    static ValueRule point();
    // A string "{{x,y},{w,h}}".
    static ValueRule rect();
    // An array whose every item follows `item`.
    static ValueRule listOf(ValueRule item);
    // A dictionary holding every one of the fields.
    static ValueRule dictionary(std::vector<FieldRule> fields);
    // A dictionary with any keys, whose every value follows `item`.
    static ValueRule mapOf(ValueRule item);

    // Reports every way in which `value` (found under `key` of an entry of a file) breaks the
    // rule, naming the key path ("affirmative.label", "reactRects[2].rect").
    void check(const engine::Value& value, const std::string& file, const std::string& entry, const std::string& key,
               Findings& findings) const;
    // The event ids (values above 0 of fields marked as event ids) inside `value`, with their
    // key paths.
    void collectEventIds(const engine::Value& value, const std::string& key,
                         std::vector<std::pair<std::string, int>>& eventIds) const;

    // The integer a value stands for under the integer rule, or nothing.
    static std::optional<int> integerOf(const engine::Value& value);

private:
    ValueRule(Kind kind, std::vector<FieldRule> fields = {}, std::shared_ptr<const ValueRule> item = nullptr);

    // A short description of the expected kind, for findings.
    std::string expected() const;

    Kind kind;
    std::vector<FieldRule> fields;
    std::shared_ptr<const ValueRule> item;
};

// A required key of a dictionary and the rule of its value. An event-id field holds the id of
// an event that the block of the file's group must handle (0 or less: none).
struct FieldRule {
    std::string key;
    ValueRule rule;
    bool eventId = false;
};

}  // namespace Qv
