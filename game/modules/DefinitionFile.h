#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Value.h"
#include "game/modules/DefinitionEntry.h"

namespace Qv {

// The content of one definition file: an array of dictionaries, one definition each, parsed
// once for as long as the file keeps its modification time. Group files are named "%s_%d.plist" after the
// loader's table and the group.
class DefinitionFile {
public:
    // "<table>_<group>.plist".
    static std::string fileName(const char* table, int group);
    // Reads the file of a group; a missing or malformed file gives no entries (the property
    // list reader logs it).
    static DefinitionFile read(const char* table, int group);
    // The parsed content of a file, parsed again only when its modification time changed (a
    // script reads the same file for every page and every tap).
    static std::shared_ptr<const engine::Value> parse(const std::string& name);
    // Reads a file that belongs to no group.
    static DefinitionFile read(const std::string& fileName);

    // Wraps content already parsed from the named file; a root other than an array is logged
    // and gives no entries.
    DefinitionFile(std::string name, const engine::Value& root, std::optional<int> group = std::nullopt);
    DefinitionFile(std::string name, std::shared_ptr<const engine::Value> root, std::optional<int> group = std::nullopt);

    // The definition dictionaries, in file order.
    const engine::ValueVector& content() const;
    // The entry at an index of the array.
    DefinitionEntry entry(size_t index) const;

    // The first dictionary whose id key reads as `id`. When none does, logs one warning naming
    // the file, the group and the id, and gives nothing.
    std::optional<DefinitionEntry> find(const char* idKey, int id) const;
    // The record of the first dictionary whose id key reads as `id`, or a fresh record (its
    // id −1) when none does.
    template <class Record>
    Record find(const char* idKey, int id, Record (*modelize)(const DefinitionEntry&)) const {
        std::optional<DefinitionEntry> found = find(idKey, id);
        return found ? modelize(*found) : Record{};
    }

    // Logs that a looked-up definition is missing: the file, the group (if any) and what was
    // looked for, such as "confirmId 7".
    static void logNotFound(const std::string& file, std::optional<int> group, const std::string& what);

private:
    std::string name_;
    std::optional<int> group_;
    std::shared_ptr<const engine::Value> root_;
};

}  // namespace Qv
