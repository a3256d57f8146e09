#include "game/persistence/Sqlite.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "game/persistence/DbScheme.h"

namespace Qv {

namespace {

namespace fs = std::filesystem;

const char* const applicationCode = "kelvaro2";
const char* const schemeFileName = "scheme.plist";

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Why `table` of the open database does not match its description, or "" when it does.
std::string tableMismatch(sqlite3* connection, const DbScheme::Table& table) {
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT * FROM " + table.name + " LIMIT 0";
    std::string reason;
    if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(connection);
    } else {
        const int count = sqlite3_column_count(statement);
        bool sameColumns = count == static_cast<int>(table.fields.size());
        for (int i = 0; sameColumns && i < count; ++i)
            sameColumns = table.fields[i].name == sqlite3_column_name(statement, i);
        if (!sameColumns) reason = "table " + table.name + " has other columns";
    }
    sqlite3_finalize(statement);
    return reason;
}

}  // namespace

Sqlite* Sqlite::getInstance() {
    static Sqlite* instance = new Sqlite();
    return instance;
}

const char* Sqlite::dbName() {
    static const std::string name = std::string(applicationCode) + ".db";
    return name.c_str();
}

std::string Sqlite::dbPath() const {
    return engine::FileUtils::getInstance().getWritablePath() + dbName();
}

sqlite3* Sqlite::db() {
    sqlite3* connection = nullptr;
    if (sqlite3_open(dbPath().c_str(), &connection) != SQLITE_OK)
        engine::logError("save-failed", std::string(dbName()) + ": cannot open " + dbPath() + ": " +
                         sqlite3_errmsg(connection));
    return connection;
}

template <class Work>
auto Sqlite::withConnection(Work work) {
    sqlite3* connection = db();
    auto result = work(connection);
    sqlite3_close(connection);
    return result;
}

bool Sqlite::initDbIfNeeded() {
    const bool exists = fileExists(dbPath());
    auto scheme = DbScheme::load(schemeFileName);
    if (!scheme) {
        engine::logError("bad-scheme", std::string(schemeFileName) + ": unusable, " + dbName() +
                         (exists ? " left as it is" : " not created"));
        return false;
    }
    if (exists) {
        const std::string reason = unreadableSaveReason(*scheme);
        if (reason.empty() || !moveUnreadableSaveAside(reason)) return false;
    }
    return createTables(*scheme);
}

std::string Sqlite::unreadableSaveReason(const DbScheme& scheme) {
    return withConnection([&](sqlite3* connection) {
        for (const DbScheme::Table& table : scheme.tables()) {
            std::string reason = tableMismatch(connection, table);
            if (!reason.empty()) return reason;
        }
        return std::string();
    });
}

bool Sqlite::moveUnreadableSaveAside(const std::string& reason) {
    const std::string path = dbPath();
    std::string keptPath;
    for (int n = 1; keptPath.empty() || fileExists(keptPath); ++n)
        keptPath = path + ".corrupt-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, keptPath, ec);
    if (ec) {
        engine::logError("bad-save", path + ": not a readable save (" + reason + ") and cannot be moved to " +
                         keptPath + ": " + ec.message());
        return false;
    }
    engine::logWarning("bad-save", path + ": not a readable save (" + reason + "); kept as " + keptPath +
                       ", starting a new " + dbName());
    return true;
}

bool Sqlite::createTables(const DbScheme& scheme) {
    const std::string error = update(scheme.createTablesSql());
    if (error.empty()) return true;
    engine::logError("save-failed", std::string(schemeFileName) + ": creating the tables of " + dbName() +
                     " failed: " + error + "; file removed");
    resetDb();
    return false;
}

std::string Sqlite::updateTx(sqlite3* connection, const std::string& sql) {
    char* message = nullptr;
    const int result = sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, &message);
    std::string error;
    if (message) {
        error = message;
        sqlite3_free(message);
    } else if (result != SQLITE_OK) {
        error = sqlite3_errstr(result);
    }
    return error;
}

std::string Sqlite::update(const std::string& sql) {
    return withConnection([&](sqlite3* connection) { return updateTx(connection, sql); });
}

Sqlite::Rows Sqlite::selectRows(sqlite3* connection, const std::string& sql,
                                const engine::ValueMap& scheme, size_t maxRows) {
    Rows rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql.c_str(), static_cast<int>(sql.size()), &statement,
                           nullptr) != SQLITE_OK ||
        !statement) {
        sqlite3_finalize(statement);
        return rows;
    }
    const engine::ValueVector& keys = field(scheme, "keys").asValueVector();
    const engine::ValueVector& types = field(scheme, "types").asValueVector();
    const int columnCount = sqlite3_column_count(statement);
    while (rows.size() < maxRows && sqlite3_step(statement) == SQLITE_ROW) {
        Row row;
        for (size_t i = 0; i < keys.size(); ++i) {
            const int column = static_cast<int>(i);
            const bool present = column < columnCount;
            const int type = i < types.size() ? types[i].asInt() : -1;
            engine::Value value;
            if (type == typeInteger) {
                value = present ? sqlite3_column_int(statement, column) : 0;
            } else if (type == typeText) {
                const unsigned char* text =
                    present ? sqlite3_column_text(statement, column) : nullptr;
                value = text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
            }
            row.emplace(keys[i].asString(), std::move(value));
        }
        rows.push_back(std::move(row));
    }
    sqlite3_reset(statement);
    sqlite3_finalize(statement);
    return rows;
}

Sqlite::Rows Sqlite::selectTx(sqlite3* connection, const std::string& sql,
                              const engine::ValueMap& scheme) {
    return selectRows(connection, sql, scheme, SIZE_MAX);
}

Sqlite::Rows Sqlite::select(const std::string& sql, const engine::ValueMap& scheme) {
    return withConnection([&](sqlite3* connection) { return selectTx(connection, sql, scheme); });
}

Sqlite::Row Sqlite::selectFirstTx(sqlite3* connection, const std::string& sql,
                                  const engine::ValueMap& scheme) {
    Rows rows = selectRows(connection, sql, scheme, 1);
    return rows.empty() ? Row() : std::move(rows.front());
}

Sqlite::Row Sqlite::selectFirst(const std::string& sql, const engine::ValueMap& scheme) {
    return withConnection(
        [&](sqlite3* connection) { return selectFirstTx(connection, sql, scheme); });
}

void Sqlite::resetDb() {
    std::error_code ec;
    fs::remove(dbPath(), ec);
}

std::time_t Sqlite::getTimestamp() const { return std::time(nullptr); }

std::string Sqlite::integerText(uint32_t word) {
    return std::to_string(static_cast<int32_t>(word));
}

const engine::Value& Sqlite::field(const Row& row, const std::string& key) {
    auto it = row.find(key);
    return it == row.end() ? engine::Value::Null : it->second;
}

}  // namespace Qv
