#include "game/persistence/Sqlite.h"

#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "game/persistence/DbScheme.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"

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

sqlite3* Sqlite::db() { return open(false); }

sqlite3* Sqlite::open(bool create) {
    sqlite3* connection = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(dbPath().c_str(), &connection, flags, nullptr) != SQLITE_OK)
        reportFailure(std::string(dbName()) + ": cannot open " + dbPath() + ": " + sqlite3_errmsg(connection));
    return connection;
}

template <class Work>
auto Sqlite::withConnection(Work work, bool create) {
    sqlite3* connection = open(create);
    auto result = work(connection);
    sqlite3_close(connection);
    return result;
}

void Sqlite::followPath() {
    const std::string path = dbPath();
    if (path == establishedPath_) return;
    establishedPath_ = path;
    ++generation_;
    pending_.clear();
    ready_ = false;
    failing_ = false;
    noticeDue_ = false;
}

unsigned long Sqlite::generation() {
    followPath();
    return generation_;
}

bool Sqlite::initDbIfNeeded() {
    followPath();
    const std::string path = dbPath();
    auto scheme = DbScheme::load(schemeFileName);
    if (!scheme) {
        engine::logError("bad-scheme", std::string(schemeFileName) + ": unusable, " + dbName() +
                         (fileExists(path) ? " left as it is" : " not created"));
        ready_ = false;
        return false;
    }
    bool created = false;
    ready_ = establish(*scheme, created);
    if (ready_) flush();
    return created;
}

bool Sqlite::establish(const DbScheme& scheme, bool& created) {
    const std::string problem = dataFolderProblem();
    if (!problem.empty()) {
        reportFailure(problem + "; the game plays on without saving");
        return false;
    }
    const std::string path = dbPath();
    std::error_code ec;
    if (fileExists(path) && fs::file_size(path, ec) == 0 && !ec) {
        // Only a creation that failed leaves an empty file: there is nothing in it to keep.
        fs::remove(path, ec);
        engine::logWarning("bad-save", path + ": empty file removed, starting a new " + dbName());
    }
    if (!fileExists(path)) return created = createSave(scheme, "");

    const std::string reason = unreadableSaveReason(scheme);
    if (reason.empty()) return completeSave();
    const std::string carried = salvageSql();
    if (!moveUnreadableSaveAside(reason)) return false;
    // A save that carries progress over is no new one; one of which nothing could be read is.
    const bool made = createSave(scheme, carried);
    created = made && carried.empty();
    return made;
}

std::string Sqlite::dataFolderProblem() const {
    std::string folder = engine::FileUtils::getInstance().getWritablePath();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    std::string cause;
    if (!fs::exists(status))
        cause = "it does not exist";
    else if (!fs::is_directory(status))
        cause = "it is not a folder";
    else if (access(folder.c_str(), W_OK | X_OK) != 0)
        cause = std::string("it is not writable (") + std::strerror(errno) + ")";
    return cause.empty() ? cause : "data folder " + folder + " cannot hold " + dbName() + ": " + cause;
}

std::string Sqlite::unreadableSaveReason(const DbScheme& scheme) {
    return withConnection([&](sqlite3* connection) {
        const engine::ValueMap check{{"keys", engine::ValueVector{"result"}},
                                     {"types", engine::ValueVector{typeText}}};
        const Row verdict = selectFirstTx(connection, "PRAGMA quick_check", check);
        std::string result = field(verdict, "result").asString();
        std::replace(result.begin(), result.end(), '\n', ' ');  // one log line
        if (result != "ok") return "quick check: " + (result.empty() ? sqlite3_errmsg(connection) : result);
        for (const DbScheme::Table& table : scheme.tables()) {
            std::string reason = tableMismatch(connection, table);
            if (!reason.empty()) return reason;
        }
        return std::string();
    });
}

std::string Sqlite::salvageSql() {
    PlayerDef player = ModelPlayer::modelize(
        selectFirst(std::string("SELECT * FROM ") + ModelPlayer::tableName() + " LIMIT 1", ModelPlayer::scheme()));
    const Rows flags = select(std::string("SELECT * FROM ") + ModelPlayerFlag::tableName(), ModelPlayerFlag::scheme());
    // The player's id, from its row or, when that cannot be read, from the first flag row.
    const uint32_t oldId = player.id != 0 ? static_cast<uint32_t>(player.id)
                           : flags.empty()  ? 0
                                            : ModelPlayerFlag::modelize(flags.front()).playerId;
    std::string sql;
    if (player.id != 0) {
        player.id = 1;  // the player row of a new save
        sql += ModelPlayer::saveSql(player) + ";";
    }
    for (const Row& row : flags) {
        PlayerFlagDef flag = ModelPlayerFlag::modelize(row);
        if (oldId == 0 || flag.playerId != oldId) continue;
        flag.playerId = 1;
        sql += ModelPlayerFlag::saveSql(flag) + ";";
    }
    return sql;
}

bool Sqlite::moveUnreadableSaveAside(const std::string& reason) {
    const std::string path = dbPath();
    std::string keptPath;
    for (int n = 1; keptPath.empty() || fileExists(keptPath); ++n)
        keptPath = path + ".corrupt-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, keptPath, ec);
    if (ec) {
        reportFailure(path + ": not a readable save (" + reason + ") and cannot be moved to " + keptPath + ": " +
                      ec.message() + "; the game plays on without saving");
        return false;
    }
    fs::remove(path + "-journal", ec);
    engine::logWarning("bad-save", path + ": not a readable save (" + reason + "); kept as " + keptPath +
                       ", starting a new " + dbName() + " with what could be read of it");
    return true;
}

bool Sqlite::createSave(const DbScheme& scheme, const std::string& extraSql) {
    const std::string sql = "BEGIN TRANSACTION;" + scheme.createTablesStatements() + ModelPlayer::defaultPlayerSql() +
                            ";" + ModelPlayerFlag::defaultFlagsSql(ModelPlayerFlag::blockCount) + extraSql + "COMMIT;";
    const std::string error = withConnection(
        [&](sqlite3* connection) {
            std::string message = updateTx(connection, sql);
            if (!message.empty()) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
            return message;
        },
        true);
    if (error.empty()) return true;
    std::error_code ec;
    fs::remove(dbPath(), ec);
    fs::remove(dbPath() + "-journal", ec);
    reportFailure(dbPath() + ": creating the save from " + schemeFileName + " failed: " + error +
                  "; no file kept, the game plays on without saving");
    return false;
}

bool Sqlite::completeSave() {
    const std::string sql = "BEGIN TRANSACTION;" + ModelPlayer::defaultPlayerSql() + ";" +
                            ModelPlayerFlag::defaultFlagsSql(ModelPlayerFlag::blockCount) + "COMMIT;";
    int added = 0;
    const std::string error = withConnection([&](sqlite3* connection) {
        const int before = sqlite3_total_changes(connection);
        std::string message = updateTx(connection, sql);
        if (!message.empty()) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
        added = sqlite3_total_changes(connection) - before;
        return message;
    });
    if (!error.empty()) {
        reportFailure(dbPath() + ": completing tables " + ModelPlayer::tableName() + " and " +
                      ModelPlayerFlag::tableName() + " failed: " + error);
        return false;
    }
    if (added > 0)
        engine::logWarning("bad-save", dbPath() + ": incomplete save, " + std::to_string(added) +
                           " missing rows of " + ModelPlayer::tableName() + " and " + ModelPlayerFlag::tableName() +
                           " added");
    return true;
}

bool Sqlite::save(const std::string& table, const std::string& row, const std::string& value,
                  const std::string& sql) {
    followPath();
    std::erase_if(pending_, [&row](const Write& write) { return write.row == row; });
    pending_.push_back({table, row, value, sql});
    if (batchDepth_ > 0) return false;
    if (!ready_) {
        auto scheme = DbScheme::load(schemeFileName);
        bool created = false;
        ready_ = scheme && establish(*scheme, created);
    }
    return ready_ && flush();
}

Sqlite::Batch::~Batch() {
    Sqlite* database = getInstance();
    if (--database->batchDepth_ > 0 || database->pending_.empty()) return;
    // Saving the last queued write again writes them all.
    const Write last = database->pending_.back();
    database->save(last.table, last.row, last.value, last.sql);
}

bool Sqlite::flush() {
    if (pending_.empty()) return true;
    std::string sql = "BEGIN TRANSACTION;";
    std::vector<std::string> tables;
    for (const Write& write : pending_) {
        sql += write.sql + ";";
        if (std::find(tables.begin(), tables.end(), write.table) == tables.end()) tables.push_back(write.table);
    }
    sql += "COMMIT;";
    const std::string error = withConnection([&](sqlite3* connection) {
        std::string message = updateTx(connection, sql);
        if (!message.empty()) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
        return message;
    });
    std::string tableList;
    for (const std::string& table : tables) tableList += (tableList.empty() ? "" : ", ") + table;
    if (!error.empty()) {
        reportFailure(dbPath() + ": writing table " + tableList + " failed: " + error +
                      "; the game keeps the progress in memory and writes it at the next save");
        return false;
    }
    engine::ValueVector rows;
    engine::ValueVector values;
    for (const Write& write : pending_) {
        rows.emplace_back(write.row);
        values.emplace_back(write.value);
    }
    engine::Log::event("save", "saved " + tableList, {{"rows", rows}, {"values", values}});
    if (failing_) engine::logInfo(dbPath() + ": saving works again, every unsaved write is written");
    pending_.clear();
    failing_ = false;
    return true;
}

void Sqlite::reportFailure(const std::string& message) {
    if (failing_) return;
    failing_ = true;
    noticeDue_ = true;
    engine::logError("save-failed", message);
}

bool Sqlite::takeFailureNotice() {
    const bool due = noticeDue_;
    noticeDue_ = false;
    return due;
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
    ++generation_;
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
    establishedPath_.clear();
    followPath();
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
