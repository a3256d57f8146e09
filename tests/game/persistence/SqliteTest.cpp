/*
 * Runs the Sqlite wrapper against real files in a temporary folder and checks what it returns,
 * logs and leaves on disk. Most cases put the save into some state, call initDbIfNeeded and then
 * look at the file. That call returns true when a save was started from nothing, and false when
 * progress was kept or no save could be created. Where the wrapper's own view is not enough,
 * fileText opens a second connection or readFile compares raw bytes. Cases that loop over several
 * states reset the save or the folder at the top of each round, because the wrapper is one shared
 * instance.
 */
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SaveFolder.h"
#include "game/persistence/DbScheme.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"

using Qv::Sqlite;
namespace fs = std::filesystem;

namespace {

// What the title does on every start.
bool startLikeTheTitle() { return Sqlite::getInstance()->initDbIfNeeded(); }

// A one-text query on the file, read without the wrapper.
std::string fileText(const std::string& path, const std::string& sql) {
    // Returns empty text when the statement cannot be prepared, gives no row or gives NULL. The
    // statement is finalized before the close, because sqlite3_close refuses a connection that
    // still has open statements; finalizing a null statement does nothing.
    sqlite3* connection = nullptr;
    std::string text;
    sqlite3_open(path.c_str(), &connection);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
        text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return text;
}

}  // namespace

using SqliteTest = SaveFolder;

TEST_F(SqliteTest, SchemeTextIsOneTransactionAndAnEmptyOptionLeavesATrailingSpace) {
    auto scheme = Qv::DbScheme::load(fixture("two_tables/scheme.plist"));
    ASSERT_TRUE(scheme.has_value());
    // The empty option of label still gets its separator, hence "label TEXT )" with a space before
    // the bracket, while count ends in "NOT NULL)".
    EXPECT_EQ(scheme->createTablesSql(),
              "BEGIN TRANSACTION;"
              "CREATE TABLE IF NOT EXISTS first "
              "(id INTEGER PRIMARY KEY AUTOINCREMENT, label TEXT );"
              "CREATE TABLE IF NOT EXISTS second (count INTEGER NOT NULL);"
              "COMMIT;");
}

TEST_F(SqliteTest, FirstStartCreatesTheTablesAndTheRowsOnlyOnce) {
    EXPECT_EQ(dbPath(), folder_.string() + "/kelvaro2.db");
    EXPECT_TRUE(startLikeTheTitle());
    EXPECT_TRUE(fs::exists(dbPath()));
    EXPECT_EQ(queryInt("SELECT COUNT(*) FROM players"), 1);
    // One player row owns 16 flag rows, with blocks numbered from 1 to 16 and not from 0.
    EXPECT_EQ(queryInt("SELECT COUNT(*) FROM playerFlags"), 16);
    EXPECT_EQ(queryInt("SELECT MIN(block) FROM playerFlags"), 1);
    EXPECT_EQ(queryInt("SELECT MAX(block) FROM playerFlags"), 16);

    // Comparing the bytes also catches a second start that rewrites the file without changing its
    // rows.
    const std::string before = readFile(dbPath());
    EXPECT_FALSE(startLikeTheTitle());
    EXPECT_TRUE(readFile(dbPath()) == before);
    EXPECT_TRUE(problems_.empty());
}

TEST_F(SqliteTest, ABrokenSchemeFileLeavesAnExistingSaveAlone) {
    ASSERT_TRUE(startLikeTheTitle());
    const std::string before = readFile(dbPath());
    // The save is already good when the resource folder changes, so a scheme that cannot be loaded
    // must neither alter it nor move it aside as corrupt.
    useResources(fixture("missing_option"));
    EXPECT_FALSE(Sqlite::getInstance()->initDbIfNeeded());
    EXPECT_TRUE(readFile(dbPath()) == before);
    EXPECT_FALSE(fs::exists(dbPath() + ".corrupt-1"));
}

TEST_F(SqliteTest, RowsAreReadByPositionWithTheirTypeCodes) {
    ASSERT_TRUE(Sqlite::getInstance()->initDbIfNeeded());
    // The key "a" stands at positions 0 and 3, where the row holds 5 and 6; the expected 5 shows
    // that the first one wins. NULL read as text becomes "", and type code 7 gives an empty Value
    // although the column holds 'x'.
    const engine::ValueMap scheme{
        {"keys", engine::ValueVector{"a", "b", "c", "a", "d"}},
        {"types", engine::ValueVector{Sqlite::typeInteger, Sqlite::typeText, 7,
                                      Sqlite::typeInteger, Sqlite::typeText}}};
    auto rows = Sqlite::getInstance()->select("SELECT 5, NULL, 'x', 6, 'text'", scheme);
    ASSERT_EQ(rows.size(), 1u);
    const engine::ValueMap expected{{"a", 5}, {"b", ""}, {"c", engine::Value()}, {"d", "text"}};
    EXPECT_EQ(rows[0], expected);

    // No matching row and a failing statement both come back empty, so a caller cannot tell them
    // apart by the result.
    EXPECT_TRUE(Sqlite::getInstance()->select("SELECT * FROM players WHERE id < 0", scheme).empty());
    EXPECT_TRUE(Sqlite::getInstance()->selectFirst("SELECT * FROM players WHERE id < 0", scheme).empty());
    EXPECT_TRUE(Sqlite::getInstance()->select("SELECT * FROM nowhere", scheme).empty());
}

TEST_F(SqliteTest, UpdateReturnsTheErrorTextOrNothing) {
    ASSERT_TRUE(Sqlite::getInstance()->initDbIfNeeded());
    // An empty string means success; on failure the text holds SQLite's message.
    EXPECT_EQ(Sqlite::getInstance()->update("UPDATE players SET gold = 1"), "");
    EXPECT_NE(Sqlite::getInstance()->update("UPDATE nowhere SET gold = 1").find("no such table"),
              std::string::npos);
}

TEST_F(SqliteTest, ResetDbRemovesTheFile) {
    ASSERT_TRUE(Sqlite::getInstance()->initDbIfNeeded());
    Sqlite::getInstance()->resetDb();
    EXPECT_FALSE(fs::exists(dbPath()));
    // After a reset the next start counts as a first one, so it returns true again.
    EXPECT_TRUE(Sqlite::getInstance()->initDbIfNeeded());
}

TEST_F(SqliteTest, AnEmptyFileLeftByAFailedCreationIsReplacedNotKept) {
    // The unnamed stream creates a file of zero bytes and closes it at once. Such a file holds no
    // progress, so it is removed without a .corrupt copy and the start returns true.
    std::ofstream{dbPath()};
    EXPECT_TRUE(startLikeTheTitle());
    EXPECT_FALSE(fs::exists(dbPath() + ".corrupt-1"));
    EXPECT_EQ(queryInt("SELECT COUNT(*) FROM playerFlags"), 16);
    EXPECT_TRUE(logged({dbPath(), "empty file removed"}));
}

// A save a kill left half made (the player row or flag rows missing) is completed at start-up,
// and the progress in it stays.
TEST_F(SqliteTest, AnIncompleteSaveIsCompletedAtStartUp) {
    // The cuts leave 5 of the 16 flag rows, then none, then not even the player row.
    for (const char* cut : {"DELETE FROM playerFlags WHERE id > 5", "DELETE FROM playerFlags",
                            "DELETE FROM players; DELETE FROM playerFlags"}) {
        SCOPED_TRACE(cut);
        Sqlite::getInstance()->resetDb();
        ASSERT_TRUE(startLikeTheTitle());
        Sqlite::getInstance()->update("UPDATE playerFlags SET flag = 6 WHERE block = 2");
        Sqlite::getInstance()->update(cut);
        // Dropping earlier lines makes sure the message below comes from the start that repairs
        // the save.
        problems_.clear();
        EXPECT_FALSE(startLikeTheTitle());
        EXPECT_TRUE(logged({dbPath(), "incomplete save"}));
        EXPECT_EQ(queryInt("SELECT COUNT(*) FROM players"), 1);
        EXPECT_EQ(queryInt("SELECT COUNT(*) FROM playerFlags"), 16);
        // Together with the total of 16, 16 distinct blocks prove that the repair added no block
        // twice.
        EXPECT_EQ(queryInt("SELECT COUNT(DISTINCT block) FROM playerFlags"), 16);
        // The id is read back and not assumed to be 1, since the last cut makes the repair insert
        // a new player row. The flag rows must all point to that id.
        const int playerId = queryInt("SELECT id FROM players");
        EXPECT_EQ(queryInt("SELECT COUNT(*) FROM playerFlags WHERE playerId != " + std::to_string(playerId)), 0);

        // Picking up an item and setting a flag are kept in the file.
        Qv::ModelPlayerFlag::enFlag(static_cast<unsigned int>(playerId), 9, 2);
        // Bits count from 0, so setting bit 2 in a word that was 0 gives 1 << 2 = 4.
        EXPECT_EQ(queryInt("SELECT flag FROM playerFlags WHERE block = 9"), 4);
    }
}

// A save with a damaged page is kept aside; what can still be read of it goes into the new one.
TEST_F(SqliteTest, ADamagedPageIsDetectedAndWhatCanBeReadIsCarriedOver) {
    struct Damage {
        const char* page;      // the table or index whose first page is overwritten
        bool playerReadable;   // gold and items carried over
        bool flagsReadable;    // the flag words carried over
    };
    // Damage to the index leaves both tables readable, so everything is carried over. Damage to
    // players loses gold and items, while the flag words in the other table survive.
    for (const Damage& damage : {Damage{"flagsByBlock", true, true}, Damage{"players", false, true}}) {
        SCOPED_TRACE(damage.page);
        Sqlite::getInstance()->resetDb();
        // Copies kept by the previous round are removed, so that this round's copy gets number 1
        // again.
        for (int n = 1; fs::exists(dbPath() + ".corrupt-" + std::to_string(n)); ++n)
            fs::remove(dbPath() + ".corrupt-" + std::to_string(n));
        ASSERT_TRUE(startLikeTheTitle());
        Sqlite::getInstance()->update("UPDATE players SET gold = 77, items1 = 2; UPDATE playerFlags SET flag = 9 WHERE block = 3");
        // The index is not part of the save's scheme; it is added to have a page whose loss costs
        // no rows.
        Sqlite::getInstance()->update("CREATE INDEX flagsByBlock ON playerFlags(block)");
        // SQLite numbers pages from 1, so page 3 begins at byte (3 - 1) * 4096 = 8192. The offset
        // holds only for a page size of 4096.
        const int page = std::stoi(fileText(dbPath(), std::string("SELECT rootpage FROM sqlite_master WHERE name = '") + damage.page + "'"));
        {
            // Opening with both in and out keeps the existing content, where out alone would empty
            // the file. The block closes the stream, so the bytes are on file before the next
            // connection reads them. They overwrite the start of the page's b-tree header.
            std::fstream file(dbPath(), std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(static_cast<std::streamoff>(page - 1) * 4096);
            file.write("\xde\xad\xbe\xef", 4);
        }
        // Confirms that the write really damaged the database; otherwise the rest would test a
        // healthy save.
        ASSERT_NE(fileText(dbPath(), "PRAGMA integrity_check"), "ok");
        const std::string damaged = readFile(dbPath());

        problems_.clear();
        EXPECT_FALSE(startLikeTheTitle()) << "a save with progress carried over is no new one";
        const std::string kept = dbPath() + ".corrupt-1";
        EXPECT_TRUE(readFile(kept) == damaged);
        EXPECT_TRUE(logged({dbPath(), kept, "quick check"}));
        EXPECT_EQ(fileText(dbPath(), "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(queryInt("SELECT COUNT(*) FROM players"), 1);
        EXPECT_EQ(queryInt("SELECT COUNT(*) FROM playerFlags"), 16);
        // With the players page lost, the new row starts at 0 gold and 0 items; with only the
        // index lost, 77 and 2 come back.
        EXPECT_EQ(queryInt("SELECT gold FROM players"), damage.playerReadable ? 77 : 0);
        EXPECT_EQ(queryInt("SELECT items1 FROM players"), damage.playerReadable ? 2 : 0);
        EXPECT_EQ(queryInt("SELECT flag FROM playerFlags WHERE block = 3"), damage.flagsReadable ? 9 : 0);
    }
}

// A data folder that cannot hold the save: one error naming the folder and the cause, no file,
// and play goes on in memory.
TEST_F(SqliteTest, AnUnusableDataFolderIsNamedOnceAndPlayGoesOnInMemory) {
    // A plain file used as the data folder fails for a different reason than a folder without
    // write permission, and each cause has its own wording in the log.
    const fs::path asFile = folder_ / "file";
    writeFile(asFile.string(), "x");
    const fs::path readOnly = folder_ / "read-only";
    fs::create_directory(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    struct Folder {
        fs::path path;
        const char* cause;
    };
    std::vector<Folder> folders{{asFile, "not a folder"}};
    if (geteuid() != 0) folders.push_back({readOnly, "not writable"});  // the superuser writes anywhere
    for (const Folder& folder : folders) {
        SCOPED_TRACE(folder.cause);
        engine::FileUtils::getInstance().setWritablePath(folder.path.string() + "/");
        problems_.clear();
        EXPECT_FALSE(startLikeTheTitle());
        Qv::PlayerDef player = Qv::ModelPlayer::find();
        // The item and the flag are stored after the failed start, so they can only live in
        // memory. The second start must not discard them.
        Qv::ModelPlayer::addItem(player, 4);
        Qv::ModelPlayerFlag::enFlag(static_cast<unsigned int>(player.id), 1, 1);
        EXPECT_FALSE(startLikeTheTitle());
        // Two starts and the play between them may log one problem in total, not one for each
        // access.
        EXPECT_EQ(problems_.size(), 1u);
        EXPECT_TRUE(logged({"data folder " + folder.path.string(), folder.cause}));
        // The player is fetched again, so the item has to come from the store and not from the
        // local copy.
        EXPECT_TRUE(Qv::ModelPlayer::hasItem(Qv::ModelPlayer::find(), 4));
        EXPECT_TRUE(Qv::ModelPlayerFlag::isFlaged(static_cast<unsigned int>(player.id), 1, 1));
        EXPECT_FALSE(fs::exists(folder.path / "kelvaro2.db"));
    }
    // Owner rights come back so that remove_all in TearDown can clear the folder even if something
    // was written into it.
    fs::permissions(readOnly, fs::perms::owner_all);
}

// One kind of file that cannot serve as a save. make is a plain function pointer, so the lambdas
// passed to it cannot capture anything.
struct UnreadableSave {
    const char* name;
    void (*make)(const std::string& path);
};

// Test names show the case's name instead of its bytes.
void PrintTo(const UnreadableSave& c, std::ostream* out) { *out << c.name; }

class UnreadableSaveTest : public SaveFolder,
                           public ::testing::WithParamInterface<UnreadableSave> {};

TEST_P(UnreadableSaveTest, IsKeptAsideAndAFreshSaveStarts) {
    // The bad file has to be in place before the first start, which then finds it as an existing
    // save.
    GetParam().make(dbPath());
    const std::string original = readFile(dbPath());
    const std::string kept = dbPath() + ".corrupt-1";

    // Nothing is carried over from these files, so the start reports a new save, unlike the
    // damaged page case, which returns false.
    EXPECT_TRUE(startLikeTheTitle());
    EXPECT_TRUE(readFile(kept) == original);
    EXPECT_TRUE(logged({dbPath(), kept}));
    EXPECT_EQ(queryInt("SELECT COUNT(*) FROM playerFlags"), 16);
    EXPECT_FALSE(startLikeTheTitle());

    // A second bad file does not overwrite the first one kept.
    fs::remove(dbPath());
    // make writes the same bytes as before, so both kept copies can be compared with original.
    GetParam().make(dbPath());
    EXPECT_TRUE(startLikeTheTitle());
    EXPECT_TRUE(readFile(kept) == original);
    EXPECT_TRUE(readFile(dbPath() + ".corrupt-2") == original);
}

// Fills 8192 bytes with a fixed pattern that begins 7, 138, 18, so each call gives the same file
// and it does not start with SQLite's header text.
void writeGarbage(const std::string& path) {
    std::string bytes;
    for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 131 + 7) % 251);
    std::ofstream(path, std::ios::binary) << bytes;
}

// The connection is closed before returning, so the test reads a finished file that nobody holds
// open.
void writeDatabase(const std::string& path, const char* sql) {
    sqlite3* connection = nullptr;
    sqlite3_open(path.c_str(), &connection);
    sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
    sqlite3_close(connection);
}

// The cases go from no database at all, through a valid one without the expected tables, to one
// with the right table names but too few columns in players. The last lambda supplies the test
// name suffix, which has to be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSaveTest,
    ::testing::Values(
        UnreadableSave{"GarbageBytes", writeGarbage},
        UnreadableSave{"OtherTables",
                       [](const std::string& path) {
                           writeDatabase(path, "CREATE TABLE notes (text TEXT);");
                       }},
        UnreadableSave{"OtherColumns",
                       [](const std::string& path) {
                           writeDatabase(path,
                                         "CREATE TABLE players (id INTEGER, gold INTEGER);"
                                         "CREATE TABLE playerFlags (id INTEGER, playerId INTEGER, "
                                         "block INTEGER, flag INTEGER);");
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

// A resource folder whose scheme cannot produce the tables, with the text that the log must show
// for it.
struct FailedCreation {
    const char* name;
    const char* resourceFolder;  // under the persistence fixtures
    const char* loggedPiece;     // names the key or the statement error
};

void PrintTo(const FailedCreation& c, std::ostream* out) { *out << c.name; }

class FailedCreationTest : public SaveFolder,
                           public ::testing::WithParamInterface<FailedCreation> {};

TEST_P(FailedCreationTest, LeavesNoFileSoTheNextStartCreatesTheTables) {
    useResources(fixture(GetParam().resourceFolder));
    EXPECT_FALSE(Sqlite::getInstance()->initDbIfNeeded());
    // A file left behind would look like an existing save, so the failed start must leave none.
    EXPECT_FALSE(fs::exists(dbPath()));
    EXPECT_TRUE(logged({"scheme.plist", GetParam().loggedPiece}));

    // With the good scheme back, the same wrapper instance must recover without a reset and report
    // a first start.
    useResources(KELVARO_RESOURCE_DIR);
    EXPECT_TRUE(startLikeTheTitle());
    EXPECT_EQ(queryInt("SELECT COUNT(*) FROM players"), 1);
}

// The first two pieces name a key of the scheme file; the last is a keyword from the SQL.
INSTANTIATE_TEST_SUITE_P(
    Schemes, FailedCreationTest,
    ::testing::Values(FailedCreation{"MissingFile", "no_such_folder", "'scheme'"},
                      FailedCreation{"MissingOption", "missing_option", "fields[1]: key 'option'"},
                      FailedCreation{"StatementError", "bad_statement", "AUTOINCREMENT"}),
    [](const auto& info) { return std::string(info.param.name); });
