#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

// The tagged value read from property lists: null, integer, float, bool, string, array or
// string-keyed dictionary. The as…() conversions never fail: a mismatched kind gives 0, 0.0,
// false, "" or an empty container.
class Value {
public:
    enum class Type { Null, Integer, Float, Bool, String, Array, Dictionary };

    Value() = default;
    Value(int v) : data_(static_cast<int64_t>(v)) {}
    Value(int64_t v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(float v) : data_(static_cast<double>(v)) {}
    Value(bool v) : data_(v) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(ValueVector v) : data_(std::move(v)) {}
    Value(ValueMap v) : data_(std::move(v)) {}

    Type getType() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return getType() == Type::Null; }

    // Integer value: integers as they are, floats truncated, bools as 0/1, numeric strings
    // parsed (leading digits, as atoi does); every other kind 0.
    int asInt() const;
    int64_t asInt64() const;
    // Float value: numbers as they are, bools as 0/1, numeric strings parsed; otherwise 0.0.
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    // Bool value: bools as they are, numbers other than 0, the strings "true" and "1".
    bool asBool() const;
    // String value: strings as they are, numbers in decimal, bools as "true"/"false"; else "".
    std::string asString() const;
    // The array, or an empty one for another kind.
    const ValueVector& asValueVector() const;
    // The dictionary, or an empty one for another kind.
    const ValueMap& asValueMap() const;

    // The member `key` of a dictionary, or a null value when absent or not a dictionary.
    const Value& operator[](const std::string& key) const;
    // True when this is a dictionary holding `key`.
    bool hasKey(const std::string& key) const;

    bool operator==(const Value&) const = default;

    // A shared null value, returned for absent members.
    static const Value Null;

private:
    std::variant<std::monostate, int64_t, double, bool, std::string, ValueVector, ValueMap> data_;
};

// Readable name of a value kind, for log lines.
const char* typeName(Value::Type type);

}  // namespace engine
