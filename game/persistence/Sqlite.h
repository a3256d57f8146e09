#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Value.h"

struct sqlite3;

namespace Qv {

class DbScheme;

// The save database: names and locates the file, creates the tables on first start and runs
// statements and queries. Every data operation opens its own connection and closes it again.
class Sqlite {
public:
    // One result row: column name to value.
    using Row = engine::ValueMap;
    using Rows = std::vector<Row>;

    // Type codes of a row description's "types" array.
    static constexpr int typeInteger = 0;
    static constexpr int typeText = 1;

    // The process-wide wrapper, created on first use.
    static Sqlite* getInstance();

    // The file name of the database, "kelvaro2.db".
    static const char* dbName();
    // The writable folder followed by the file name.
    std::string dbPath() const;
    // Opens (creating when absent) the database file and returns the connection; the caller
    // closes it with sqlite3_close.
    sqlite3* db();

    // Creates the tables from "scheme.plist" when the file does not exist yet; true when it
    // created them. A file that is not a readable save of this game is kept aside under a new
    // name and replaced; a creation that fails leaves no file behind.
    bool initDbIfNeeded();

    // Executes one or more statements on an open connection; the error text or "".
    std::string updateTx(sqlite3* connection, const std::string& sql);
    // Opens, executes and closes; the error text or "".
    std::string update(const std::string& sql);

    // Every row of the query on an open connection, read by position with the row description
    // `scheme` ("keys": column names, "types": type codes).
    Rows selectTx(sqlite3* connection, const std::string& sql, const engine::ValueMap& scheme);
    // Opens, queries every row and closes.
    Rows select(const std::string& sql, const engine::ValueMap& scheme);
    // The first row of the query on an open connection, or an empty row.
    Row selectFirstTx(sqlite3* connection, const std::string& sql, const engine::ValueMap& scheme);
    // Opens, queries the first row and closes.
    Row selectFirst(const std::string& sql, const engine::ValueMap& scheme);

    // Deletes the database file if it exists.
    void resetDb();
    // The current time in whole seconds since the Unix epoch.
    std::time_t getTimestamp() const;

    // The value stored under `key` in a row, or a null value when the row lacks it.
    static const engine::Value& field(const Row& row, const std::string& key);
    // The decimal text of a 32-bit word as the signed number the database stores.
    static std::string integerText(uint32_t word);

private:
    Sqlite() = default;

    // Runs `work` on a fresh connection, closes it and hands back what `work` returned.
    template <class Work>
    auto withConnection(Work work);
    Rows selectRows(sqlite3* connection, const std::string& sql, const engine::ValueMap& scheme,
                    size_t maxRows);
    // Why the existing file cannot serve as this game's save, or "" when it can.
    std::string unreadableSaveReason(const DbScheme& scheme);
    // Renames the existing file to the first free "<name>.corrupt-<n>"; false when it cannot.
    bool moveUnreadableSaveAside(const std::string& reason);
    bool createTables(const DbScheme& scheme);
};

}  // namespace Qv
