#include "engine/core/Plist.h"

#include <plist/plist.h>

#include <limits>
#include <memory>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using PlistPtr = std::unique_ptr<std::remove_pointer_t<plist_t>, decltype(&plist_free)>;

Value fromNode(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t v = 0;
            plist_get_bool_val(node, &v);
            return Value(v != 0);
        }
        case PLIST_UINT: {
            uint64_t v = 0;
            plist_get_uint_val(node, &v);
            return Value(static_cast<int64_t>(v));  // negative numbers are stored two's complement
        }
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            return Value(v);
        }
        case PLIST_STRING: {
            char* s = nullptr;
            plist_get_string_val(node, &s);
            Value v(std::string(s ? s : ""));
            free(s);
            return v;
        }
        case PLIST_ARRAY: {
            ValueVector items;
            uint32_t n = plist_array_get_size(node);
            items.reserve(n);
            for (uint32_t i = 0; i < n; ++i) items.push_back(fromNode(plist_array_get_item(node, i)));
            return Value(std::move(items));
        }
        case PLIST_DICT: {
            ValueMap map;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            while (it) {
                char* key = nullptr;
                plist_t value = nullptr;
                plist_dict_next_item(node, it, &key, &value);
                if (!key) break;
                if (value) map.emplace(key, fromNode(value));
                free(key);
            }
            free(it);
            return Value(std::move(map));
        }
        default:
            return Value();  // dates, data and uids are not used by the game
    }
}

plist_t toNode(const Value& value) {
    switch (value.getType()) {
        case Value::Type::Integer: return plist_new_uint(static_cast<uint64_t>(value.asInt64()));
        case Value::Type::Float: return plist_new_real(value.asDouble());
        case Value::Type::Bool: return plist_new_bool(value.asBool() ? 1 : 0);
        case Value::Type::String: return plist_new_string(value.asString().c_str());
        case Value::Type::Array: {
            plist_t array = plist_new_array();
            for (const auto& item : value.asValueVector()) plist_array_append_item(array, toNode(item));
            return array;
        }
        case Value::Type::Dictionary: {
            plist_t dict = plist_new_dict();
            for (const auto& [key, item] : value.asValueMap())
                plist_dict_set_item(dict, key.c_str(), toNode(item));
            return dict;
        }
        case Value::Type::Null: break;
    }
    return plist_new_string("");
}

}  // namespace

Value Plist::parse(const uint8_t* data, size_t size, const std::string& name) {
    if (size == 0 || size > std::numeric_limits<uint32_t>::max()) {
        logWarning("malformed property list: " + name);
        return Value();
    }
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size), &root);
    if (!root) {
        logWarning("malformed property list: " + name);
        return Value();
    }
    PlistPtr owner(root, &plist_free);
    return fromNode(root);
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
    if (!root.isNull())
        logWarning(name + ": root is " + typeName(root.getType()) + ", expected array");
    return {};
}

ValueMap Plist::readDictionary(const std::string& name) {
    Value root = readFile(name);
    if (root.getType() == Value::Type::Dictionary) return root.asValueMap();
    if (!root.isNull())
        logWarning(name + ": root is " + typeName(root.getType()) + ", expected dictionary");
    return {};
}

std::string Plist::toXml(const Value& value) {
    PlistPtr root(toNode(value), &plist_free);
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    std::string text(xml ? xml : "", length);
    free(xml);
    return text;
}

}  // namespace engine
