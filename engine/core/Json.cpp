/*
 * Serialises a value tree to JSON text by appending to one string while walking the tree depth
 * first. Arrays and dictionaries call appendJson again for their members, and both keys and string
 * values pass through appendJsonString.
 */
#include "engine/core/Json.h"

#include <cmath>
#include <cstdio>

namespace engine {

void appendJsonString(std::string& out, const std::string& text) {
    out.push_back('"');
    // The bytes are taken as unsigned so that those of multi-byte UTF-8 characters, 0x80 and up,
    // are copied unchanged; as negative chars they would fall into the control character branch.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    out.push_back('"');
}

namespace {

void appendJson(std::string& out, const Value& value) {
    switch (value.getType()) {
        case Value::Type::Null: out += "null"; break;
        case Value::Type::Integer: out += std::to_string(value.asInt64()); break;
        case Value::Type::Float: {
            double v = value.asDouble();
            // JSON has no spelling for infinity or NaN, so both are written as null.
            if (!std::isfinite(v)) {
                out += "null";
                break;
            }
            char buffer[32];
            // Nine significant digits are enough to restore any 32-bit float, but not every
            // double. A whole number loses its fraction mark: 3.0 is written as 3.
            std::snprintf(buffer, sizeof buffer, "%.9g", v);
            out += buffer;
            break;
        }
        case Value::Type::Bool: out += value.asBool() ? "true" : "false"; break;
        case Value::Type::String: appendJsonString(out, value.asString()); break;
        case Value::Type::Array: {
            out.push_back('[');
            bool first = true;
            for (const auto& item : value.asValueVector()) {
                if (!first) out.push_back(',');
                first = false;
                appendJson(out, item);
            }
            out.push_back(']');
            break;
        }
        case Value::Type::Dictionary: {
            out.push_back('{');
            bool first = true;
            for (const auto& [key, item] : value.asValueMap()) {
                if (!first) out.push_back(',');
                first = false;
                appendJsonString(out, key);
                out.push_back(':');
                appendJson(out, item);
            }
            out.push_back('}');
            break;
        }
    }
}

}  // namespace

std::string toJson(const Value& value) {
    std::string out;
    appendJson(out, value);
    return out;
}

}  // namespace engine
