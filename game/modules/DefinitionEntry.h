#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace Qv {

// One dictionary of a definition file, with where it sits (the file and a path such as
// "[3]" or "[3].options[1]") so that every problem it reports names both. All keys are
// required: a key that is missing or holds a value that cannot be read logs one warning
// naming the file, the path and the key, and leaves the field as it was (the fresh record's
// value). The entry refers to a value it does not own; it lives inside one loader call.
class DefinitionEntry {
public:
    // An entry for a value that should be a dictionary; if it is not, that is logged once (a
    // null value, a file that could not be read, is not: the reader logged it) and every read
    // leaves its field alone without further lines.
    DefinitionEntry(const engine::Value& dictionary, std::string file, std::string path);

    // Integer: an integer, a float (truncated), a bool or a whole-number string.
    void read(const char* key, int& field) const;
    // Flag: any integer other than 0 (as read above) or a bool.
    void read(const char* key, bool& field) const;
    // Float: a number or a numeric string.
    void read(const char* key, float& field) const;
    // String: a string, or a number written in decimal.
    void read(const char* key, std::string& field) const;
    // Placements on screen, kept as their text: a "{x,y}" point or a "{{x,y},{w,h}}"
    // rectangle, in points. A text that is not one, or whose numbers lie beyond
    // ±placementLimit (sizes from 0 to placementLimit), is logged and the field is cleared, so
    // it places nothing (an empty text reads as the empty rectangle at the origin).
    static constexpr float placementLimit = 4096;
    void readPoint(const char* key, std::string& field) const;
    void readRect(const char* key, std::string& field) const;
    // Lists of integers, of strings, of rows of integers: an array, in file order; an element
    // that cannot be read is logged with its index and kept as 0 or "".
    void read(const char* key, std::vector<int>& field) const;
    void read(const char* key, std::vector<std::string>& field) const;
    void read(const char* key, std::vector<std::vector<int>>& field) const;

    // A nested dictionary turned into a record by `modelize`.
    template <class Record>
    void read(const char* key, Record& field, Record (*modelize)(const DefinitionEntry&)) const {
        field = modelize(child(key));
    }
    // An array of dictionaries, each turned into a record by `modelize`, in file order; an
    // element that is not a dictionary gives a fresh record, so positions are kept.
    template <class Record>
    void read(const char* key, std::vector<Record>& field, Record (*modelize)(const DefinitionEntry&)) const {
        std::optional<std::vector<DefinitionEntry>> elements = children(key);
        if (!elements) return;
        field.clear();
        for (const DefinitionEntry& element : *elements) field.push_back(modelize(element));
    }

    // True when the entry is a dictionary holding the key (nothing is logged).
    bool has(const char* key) const;
    // Logs a problem found by a loader's own checks, at the path of a key of this entry.
    void report(const std::string& key, const std::string& problem) const;

    // The file the entry was read from.
    const std::string& file() const { return file_; }

private:
    DefinitionEntry(const engine::Value& value, std::string file, std::string path, bool quiet);

    // The nested dictionary under a key (a quiet entry when missing or of another kind).
    DefinitionEntry child(const char* key) const;
    // One entry per element of the array under a key; nothing (after logging) when the key is
    // missing or holds another kind.
    std::optional<std::vector<DefinitionEntry>> children(const char* key) const;
    // The value under a key, or null after logging that it is missing.
    const engine::Value* member(const char* key) const;
    // Reads one value into a field of the given kind; false (after logging) when unusable.
    bool convert(const engine::Value& value, const std::string& where, int& out) const;
    bool convert(const engine::Value& value, const std::string& where, bool& out) const;
    bool convert(const engine::Value& value, const std::string& where, float& out) const;
    bool convert(const engine::Value& value, const std::string& where, std::string& out) const;
    template <class Element>
    bool convert(const engine::Value& value, const std::string& where, std::vector<Element>& out) const;
    template <class Field>
    void readMember(const char* key, Field& field) const;
    // Reads a placement text and checks it against `shape` (its numbers: positions, then sizes).
    void readPlacement(const char* key, std::string& field, const char* shape, size_t positions, size_t sizes) const;
    // "path.key", or "key" at the root.
    std::string locate(const std::string& key) const;
    void warn(const std::string& where, const std::string& problem) const;
    void warnKind(const std::string& where, const char* expected, const engine::Value& found) const;

    const engine::Value* value_;
    std::string file_;
    std::string path_;
    bool quiet_;
};

}  // namespace Qv
