/*
 * Converts a tagged value to the kind a caller asks for by switching on the kind it holds, with a
 * neutral result where no conversion exists. Narrow integers go through the 64-bit conversion and
 * are then clamped. Container access goes through asValueVector and asValueMap, which hand out
 * references, so member lookups work on a value of any kind.
 */
#include "engine/core/Value.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

const Value Value::Null;

namespace {

const ValueVector emptyVector;
const ValueMap emptyMap;

// Casting a double outside the int64_t range is undefined, so the ends are handled first. The
// maximum rounds up to 2^63 as a double, hence >= rather than >. NaN and infinities give 0.
int64_t clampToInt64(double v) {
    if (!std::isfinite(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int64_t>::max()))
        return std::numeric_limits<int64_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<int64_t>::min()))
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

}  // namespace

int64_t Value::asInt64() const {
    switch (getType()) {
        case Type::Integer: return std::get<int64_t>(data_);
        case Type::Float: return clampToInt64(std::get<double>(data_));
        case Type::Bool: return std::get<bool>(data_) ? 1 : 0;
        // Text without leading digits gives 0, "12px" gives 12, and a number too large stops at
        // the int64_t limit.
        case Type::String: return std::strtoll(std::get<std::string>(data_).c_str(), nullptr, 10);
        default: return 0;
    }
}

int Value::asInt() const {
    int64_t v = asInt64();
    // Saturates instead of wrapping: 3000000000 becomes 2147483647.
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

double Value::asDouble() const {
    switch (getType()) {
        case Type::Integer: return static_cast<double>(std::get<int64_t>(data_));
        case Type::Float: return std::get<double>(data_);
        case Type::Bool: return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::String: {
            double v = std::strtod(std::get<std::string>(data_).c_str(), nullptr);
            // Text such as "inf" or "nan", or a number too large for a double, gives 0.0.
            return std::isfinite(v) ? v : 0.0;
        }
        default: return 0.0;
    }
}

bool Value::asBool() const {
    switch (getType()) {
        case Type::Integer: return std::get<int64_t>(data_) != 0;
        case Type::Float: return std::get<double>(data_) != 0.0;
        case Type::Bool: return std::get<bool>(data_);
        case Type::String: {
            const auto& s = std::get<std::string>(data_);
            // The match is exact, so "TRUE" and "2" are false, although the integer 2 is true.
            return s == "true" || s == "1";
        }
        default: return false;
    }
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::Integer: return std::to_string(std::get<int64_t>(data_));
        // Always writes six decimals: 0.5 becomes "0.500000".
        case Type::Float: return std::to_string(std::get<double>(data_));
        case Type::Bool: return std::get<bool>(data_) ? "true" : "false";
        case Type::String: return std::get<std::string>(data_);
        default: return "";
    }
}

const ValueVector& Value::asValueVector() const {
    if (auto* v = std::get_if<ValueVector>(&data_)) return *v;
    return emptyVector;
}

const ValueMap& Value::asValueMap() const {
    if (auto* m = std::get_if<ValueMap>(&data_)) return *m;
    return emptyMap;
}

const Value& Value::operator[](const std::string& key) const {
    const auto& map = asValueMap();
    auto it = map.find(key);
    // The result refers into this value's own map or to the shared Null, so a found member lives
    // no longer than the dictionary.
    return it == map.end() ? Null : it->second;
}

bool Value::hasKey(const std::string& key) const {
    const auto& map = asValueMap();
    return map.find(key) != map.end();
}

const char* typeName(Value::Type type) {
    switch (type) {
        case Value::Type::Null: return "null";
        case Value::Type::Integer: return "integer";
        case Value::Type::Float: return "float";
        case Value::Type::Bool: return "bool";
        case Value::Type::String: return "string";
        case Value::Type::Array: return "array";
        case Value::Type::Dictionary: return "dictionary";
    }
    return "unknown";
}

}  // namespace engine
