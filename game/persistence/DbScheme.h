#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace Qv {

// The tables of the save database as the schema property list describes them: one entry per
// table, its columns in order, each with the SQL type and constraint text copied verbatim.
class DbScheme {
public:
    struct Field {
        std::string name;
        std::string type;
        std::string option;
    };
    struct Table {
        std::string name;
        std::vector<Field> fields;
    };

    // Reads a schema property list; gives nothing when the file is missing or malformed, after
    // logging the file name and the offending key.
    static std::optional<DbScheme> load(const std::string& fileName);
    // The same from the root of a schema already read from `fileName`.
    static std::optional<DbScheme> fromValue(const engine::Value& root, const std::string& fileName);

    // The single text that creates every table in one transaction, in table order.
    std::string createTablesSql() const;
    // The statements that create every table, in table order, without a transaction around them.
    std::string createTablesStatements() const;

    const std::vector<Table>& tables() const { return tables_; }

private:
    std::vector<Table> tables_;
};

}  // namespace Qv
