#include "game/modules/DefinitionFile.h"

#include "engine/core/Log.h"
#include "engine/core/Plist.h"

namespace Qv {

std::string DefinitionFile::fileName(const char* table, int group) {
    return std::string(table) + "_" + std::to_string(group) + ".plist";
}

DefinitionFile DefinitionFile::read(const char* table, int group) {
    const std::string name = fileName(table, group);
    return DefinitionFile(name, engine::Plist::readFile(name), group);
}

DefinitionFile DefinitionFile::read(const std::string& fileName) {
    return DefinitionFile(fileName, engine::Plist::readFile(fileName));
}

DefinitionFile::DefinitionFile(std::string name, const engine::Value& root, std::optional<int> group)
    : name_(std::move(name)), group_(group) {
    if (root.getType() == engine::Value::Type::Array)
        content_ = root.asValueVector();
    else if (!root.isNull())
        engine::logWarning("bad-value", name_ + ": root is " + engine::typeName(root.getType()) + ", expected array");
}

DefinitionEntry DefinitionFile::entry(size_t index) const {
    std::string where = "[";  // built by appending: GCC 12 misreports "[" + std::string as overlapping
    where += std::to_string(index) + "]";
    return DefinitionEntry(content_[index], name_, where);
}

std::optional<DefinitionEntry> DefinitionFile::find(const char* idKey, int id) const {
    for (size_t i = 0; i < content_.size(); ++i) {
        const engine::Value& dictionary = content_[i];
        if (dictionary.hasKey(idKey) && dictionary[idKey].asInt() == id) return entry(i);
    }
    logNotFound(name_, group_, std::string(idKey) + " " + std::to_string(id));
    return std::nullopt;
}

void DefinitionFile::logNotFound(const std::string& file, std::optional<int> group, const std::string& what) {
    std::string where = file;
    if (group) where += " (group " + std::to_string(*group) + ")";
    engine::logWarning("no-definition", where + ": no definition with " + what);
}

}  // namespace Qv
