/*
 * Loads definition files, keeps their parsed content and looks up single definitions by id. read
 * builds the file name, parse returns the shared root from its cache or from disk, and the
 * constructor checks that root once. After that, content, entry and find work on the root without
 * touching the disk. Entries handed out point into the root, so they must not outlive it.
 */
#include "game/modules/DefinitionFile.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"

namespace Qv {

namespace {

// A parsed file and the modification time it was parsed at.
struct Parsed {
    std::filesystem::file_time_type modified;
    std::shared_ptr<const engine::Value> root;
};

}  // namespace

// The cache is keyed by the resolved path, so two names that resolve to one file share an entry.
// Replacing an entry leaves the old root alive for as long as a DefinitionFile still holds it.
std::shared_ptr<const engine::Value> DefinitionFile::parse(const std::string& name) {
    static std::map<std::string, Parsed> parsed;
    const std::string path = engine::FileUtils::getInstance().fullPathForFilename(name);
    std::error_code ec;
    const auto modified = std::filesystem::last_write_time(path, ec);
    // Without a modification time a change could not be noticed, so this content is read afresh on
    // each call and not cached.
    if (ec) return std::make_shared<const engine::Value>(engine::Plist::readFile(name));
    auto found = parsed.find(path);
    if (found == parsed.end() || found->second.modified != modified)
        found = parsed.insert_or_assign(path, Parsed{modified, std::make_shared<const engine::Value>(
                                                                   engine::Plist::readFile(name))}).first;
    return found->second.root;
}

std::string DefinitionFile::fileName(const char* table, int group) {
    return std::string(table) + "_" + std::to_string(group) + ".plist";
}

DefinitionFile DefinitionFile::read(const char* table, int group) {
    const std::string name = fileName(table, group);
    return DefinitionFile(name, parse(name), group);
}

DefinitionFile DefinitionFile::read(const std::string& fileName) { return DefinitionFile(fileName, parse(fileName)); }

DefinitionFile::DefinitionFile(std::string name, const engine::Value& root, std::optional<int> group)
    : DefinitionFile(std::move(name), std::make_shared<const engine::Value>(root), group) {}

// The root pointer must not be null; a file without content is expressed by a null Value, which
// gives no warning here.
DefinitionFile::DefinitionFile(std::string name, std::shared_ptr<const engine::Value> root, std::optional<int> group)
    : name_(std::move(name)), group_(group), root_(std::move(root)) {
    if (root_->getType() != engine::Value::Type::Array && !root_->isNull())
        engine::logWarning("bad-value", name_ + ": root is " + engine::typeName(root_->getType()) + ", expected array");
}

const engine::ValueVector& DefinitionFile::content() const {
    // Static because a reference is returned: the empty list has to outlive the call.
    static const engine::ValueVector none;
    return root_->getType() == engine::Value::Type::Array ? root_->asValueVector() : none;
}

// The index is not checked and must be below content().size(). The path is the bare index, such as
// "[3]".
DefinitionEntry DefinitionFile::entry(size_t index) const {
    std::string where = "[";  // built by appending: GCC 12 misreports "[" + std::string as overlapping
    where += std::to_string(index) + "]";
    return DefinitionEntry(content()[index], name_, where);
}

std::optional<DefinitionEntry> DefinitionFile::find(const char* idKey, int id) const {
    const engine::ValueVector& entries = content();
    for (size_t i = 0; i < entries.size(); ++i) {
        const engine::Value& dictionary = entries[i];
        // Entries without the id key are skipped before it is read. With duplicate ids the first
        // in file order wins.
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
