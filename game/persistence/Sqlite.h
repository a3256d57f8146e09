#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Value.h"

struct sqlite3;

namespace Qv {

class DbScheme;

// The save database: names and locates the file, checks and completes it at start-up, creates it
// on first start and runs statements and queries. Every data operation opens its own connection
// and closes it again. The records' writes go through `save`: a write that fails is kept and
// tried again, together with every other one still unwritten, at the next save.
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
    // Opens the database file (only a new save creates it) and returns the connection; the
    // caller closes it with sqlite3_close.
    sqlite3* db();

    // Makes the save ready at start-up; true when it created a new one (nothing carried over). A new save gets the
    // tables of "scheme.plist", the player row and every flag row in one transaction. An
    // existing one is checked (quick check, tables, one player row, every flag row): missing rows
    // are added; a save that cannot be read is kept aside under a new name and what can be read
    // of it is carried into the new one. A creation that fails leaves no file behind, and an
    // empty file (left by one) is removed. When the data folder cannot be used the game plays on
    // with its state in memory.
    bool initDbIfNeeded();

    // Queues a write of one record (`row` names it, a later write of the same row replaces it)
    // and writes everything queued in one transaction. A failure logs a `save-failed` error
    // naming the tables and SQLite's message (once until a save succeeds again) and keeps the
    // writes for the next save; true when everything is written.
    bool save(const std::string& table, const std::string& row, const std::string& value,
              const std::string& sql);
    // While one lives, saves are queued only; the last one to end writes them in one
    // transaction (a change of several records that must not be half written).
    class Batch {
    public:
        Batch() { ++getInstance()->batchDepth_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
    // Whether writes wait for a save that succeeds.
    bool hasUnsavedWrites() const { return !pending_.empty(); }
    // True once after saving started failing: the player is told about it one time.
    bool takeFailureNotice();
    // Changes when the save the records mirror in memory changes under them (another file, a
    // statement run through `update`); the records read the file again then.
    unsigned long generation();

    // Executes one or more statements on an open connection; the error text or "".
    std::string updateTx(sqlite3* connection, const std::string& sql);
    // Opens, executes and closes; the error text or "". Records mirrored in memory are read
    // from the file again afterwards.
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

    // Deletes the database file if it exists; the records start afresh.
    void resetDb();
    // The current time in whole seconds since the Unix epoch.
    std::time_t getTimestamp() const;

    // The value stored under `key` in a row, or a null value when the row lacks it.
    static const engine::Value& field(const Row& row, const std::string& key);
    // The decimal text of a 32-bit word as the signed number the database stores.
    static std::string integerText(uint32_t word);

private:
    // One queued write of a record.
    struct Write {
        std::string table;
        std::string row;
        std::string value;
        std::string sql;
    };

    Sqlite() = default;

    // Runs `work` on a fresh connection, closes it and hands back what `work` returned.
    // (`create`: the file is made when absent, for a new save only.)
    template <class Work>
    auto withConnection(Work work, bool create = false);
    // Opens the file, making it when absent only when `create`; a failure is reported.
    sqlite3* open(bool create);
    Rows selectRows(sqlite3* connection, const std::string& sql, const engine::ValueMap& scheme,
                    size_t maxRows);
    // Starts afresh (nothing queued, nothing mirrored) when the data folder changed.
    void followPath();
    // Checks, completes or creates the save file; true when it is ready for writes.
    bool establish(const DbScheme& scheme, bool& created);
    // Why the data folder cannot hold the save, or "" when it can.
    std::string dataFolderProblem() const;
    // Why the existing file cannot serve as this game's save, or "" when it can.
    std::string unreadableSaveReason(const DbScheme& scheme);
    // The statements that carry what can still be read of the existing file into a new save.
    std::string salvageSql();
    // Renames the existing file to the first free "<name>.corrupt-<n>"; false when it cannot.
    bool moveUnreadableSaveAside(const std::string& reason);
    // Creates the tables and the rows of a new save in one transaction, followed by `extraSql`.
    bool createSave(const DbScheme& scheme, const std::string& extraSql);
    // Adds the player row and the flag rows a save lacks; false when that fails.
    bool completeSave();
    // Writes every queued write in one transaction; true when nothing is left queued.
    bool flush();
    // Logs a `save-failed` error unless saving is already known to fail, and asks for the
    // player's notice.
    void reportFailure(const std::string& message);

    std::string establishedPath_;
    unsigned long generation_ = 0;
    bool ready_ = false;
    bool failing_ = false;
    bool noticeDue_ = false;
    std::vector<Write> pending_;
    int batchDepth_ = 0;
};

}  // namespace Qv
