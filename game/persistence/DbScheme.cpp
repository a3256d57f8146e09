/*
 * Turns a schema property list into table descriptions and those into SQL. Reading is all or
 * nothing: the first table or column that lacks a required key ends it, and no partly filled
 * scheme is handed out. The SQL side does no checks of its own and relies on what reading let
 * through.
 */
#include "game/persistence/DbScheme.h"

#include "engine/core/Log.h"
#include "engine/core/Plist.h"

namespace Qv {

namespace {

// The string under `key` of `entry`, or nothing (logged with `where`) when absent or not a string.
std::optional<std::string> requiredString(const engine::Value& entry, const std::string& key,
                                          const std::string& where) {
    const engine::Value& value = entry[key];
    // An empty string passes, so a column without constraints still needs its `option` key, with
    // empty text.
    if (value.getType() != engine::Value::Type::String) {
        engine::logError("bad-scheme", where + ": key '" + key + "' is missing or not a string");
        return std::nullopt;
    }
    return value.asString();
}

// The non-empty array under `key` of `entry`, or nothing (logged with `where`).
const engine::ValueVector* requiredArray(const engine::Value& entry, const std::string& key,
                                         const std::string& where) {
    const engine::Value& value = entry[key];
    if (value.getType() != engine::Value::Type::Array || value.asValueVector().empty()) {
        engine::logError("bad-scheme", where + ": key '" + key + "' is missing, not an array or empty");
        return nullptr;
    }
    // The array is not copied; the pointer holds only as long as the value tree it was read from.
    return &value.asValueVector();
}

}  // namespace

std::optional<DbScheme> DbScheme::load(const std::string& fileName) {
    // The root is a temporary that lives until fromValue returns, which is enough because the
    // scheme keeps its own copies of the strings.
    return fromValue(engine::Value(engine::Plist::readDictionary(fileName)), fileName);
}

std::optional<DbScheme> DbScheme::fromValue(const engine::Value& root, const std::string& fileName) {
    const engine::ValueVector* tables = requiredArray(root, "scheme", fileName);
    if (!tables) return std::nullopt;

    DbScheme scheme;
    for (size_t t = 0; t < tables->size(); ++t) {
        const engine::Value& tableEntry = (*tables)[t];
        const std::string tableWhere = fileName + ": scheme[" + std::to_string(t) + "]";
        auto tableName = requiredString(tableEntry, "table", tableWhere);
        const engine::ValueVector* fields = requiredArray(tableEntry, "fields", tableWhere);
        // Both keys are looked up before this test, so a table lacking both gets two log entries
        // in one run.
        if (!tableName || !fields) return std::nullopt;

        Table table{*tableName, {}};
        for (size_t f = 0; f < fields->size(); ++f) {
            const engine::Value& fieldEntry = (*fields)[f];
            // The third column of the first table is reported as the file name followed by `:
            // scheme[0].fields[2]`.
            const std::string fieldWhere = tableWhere + ".fields[" + std::to_string(f) + "]";
            auto name = requiredString(fieldEntry, "name", fieldWhere);
            auto type = requiredString(fieldEntry, "type", fieldWhere);
            auto option = requiredString(fieldEntry, "option", fieldWhere);
            if (!name || !type || !option) return std::nullopt;
            table.fields.push_back({*name, *type, *option});
        }
        scheme.tables_.push_back(std::move(table));
    }
    return scheme;
}

// SQLite does not nest BEGIN, so code that already has a transaction open needs
// createTablesStatements instead.
std::string DbScheme::createTablesSql() const { return "BEGIN TRANSACTION;" + createTablesStatements() + "COMMIT;"; }

std::string DbScheme::createTablesStatements() const {
    std::string sql;
    for (const Table& table : tables_) {
        std::string columns;
        for (const Field& field : table.fields) {
            if (!columns.empty()) columns += ", ";
            columns += field.name + " " + field.type + " " + field.option;
        }
        // A table that already exists is left as it is, so a column added to the property list
        // does not reach it this way. Field `id`, type `INTEGER`, option `PRIMARY KEY` in table
        // `t` give `CREATE TABLE IF NOT EXISTS t (id INTEGER PRIMARY KEY);`.
        sql += "CREATE TABLE IF NOT EXISTS " + table.name + " (" + columns + ");";
    }
    return sql;
}

}  // namespace Qv
