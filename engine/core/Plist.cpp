/*
 * Loads property lists and writes them back as XML. Reading runs from readArray or readDictionary
 * through readFile to parse, which picks the binary or the XML reader by the first bytes. Failures
 * become a null value after being logged, so the typed readers only need to check the root's type.
 * Writing walks the value tree recursively, one tab deeper per level.
 */
#include "engine/core/Plist.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/PlistBinaryReader.h"
#include "engine/core/PlistXmlReader.h"

namespace engine {

namespace {

// Quotes stay as they are, since the text only ever lands between tags and not in an attribute.
void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            default: out.push_back(c);
        }
    }
}

void appendXml(std::string& out, const Value& value, int indent) {
    std::string pad(static_cast<size_t>(indent), '\t');
    out += pad;
    switch (value.getType()) {
        case Value::Type::Integer: out += "<integer>" + std::to_string(value.asInt64()) + "</integer>\n"; break;
        case Value::Type::Float: {
            char buffer[32];
            // Seventeen significant digits bring any finite double back exactly, at the price of
            // forms such as 0.10000000000000001 for 0.1. The longest takes 24 characters, so the
            // buffer holds it.
            std::snprintf(buffer, sizeof buffer, "%.17g", value.asDouble());
            out += std::string("<real>") + buffer + "</real>\n";
            break;
        }
        case Value::Type::Bool: out += value.asBool() ? "<true/>\n" : "<false/>\n"; break;
        // The XML form used here has no null element, so a null is written as a string element and
        // reads back as a string.
        case Value::Type::Null:
        case Value::Type::String:
            out += "<string>";
            appendEscaped(out, value.asString());
            out += "</string>\n";
            break;
        case Value::Type::Array:
            out += "<array>\n";
            for (const auto& item : value.asValueVector()) appendXml(out, item, indent + 1);
            out += pad + "</array>\n";
            break;
        case Value::Type::Dictionary:
            out += "<dict>\n";
            for (const auto& [key, item] : value.asValueMap()) {
                // The key sits one level inside the dict, on its own line, and its value follows
                // as the next element; the XML reader relies on that pairing.
                out += pad + "\t<key>";
                appendEscaped(out, key);
                out += "</key>\n";
                appendXml(out, item, indent + 1);
            }
            out += pad + "</dict>\n";
            break;
    }
}

}  // namespace

Value Plist::parse(const uint8_t* data, size_t size, const std::string& name) {
    std::optional<Value> value;
    // The size test comes first so that memcmp cannot read past a short buffer. The version digits
    // after "bplist" are left to the binary reader.
    if (size >= 6 && std::memcmp(data, "bplist", 6) == 0)
        value = readBinaryPlist(data, size);
    else
        value = readXmlPlist(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value) {
        logWarning("bad-file", "malformed property list: " + name);
        return Value();
    }
    return std::move(*value);
}

Value Plist::readFile(const std::string& name) {
    auto data = FileUtils::getInstance().getDataFromFile(name);
    if (!data) {
        Log::missingFile(name);
        return Value();
    }
    return parse(data->data(), data->size(), name);
}

ValueVector Plist::readArray(const std::string& name) {
    Value root = readFile(name);
    if (root.getType() == Value::Type::Array) return root.asValueVector();
    // A null root from a missing or malformed file was already logged on the way here, so a second
    // message is left out.
    if (!root.isNull())
        logWarning("bad-value", name + ": root is " + typeName(root.getType()) + ", expected array");
    return {};
}

ValueMap Plist::readDictionary(const std::string& name) {
    Value root = readFile(name);
    if (root.getType() == Value::Type::Dictionary) return root.asValueMap();
    if (!root.isNull())
        logWarning("bad-value", name + ": root is " + typeName(root.getType()) + ", expected dictionary");
    return {};
}

std::string Plist::toXml(const Value& value) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    appendXml(out, value, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace engine
