#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "SaveFolder.h"
#include "game/persistence/DbScheme.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"

using Qv::Sqlite;
namespace fs = std::filesystem;

namespace {

// What the title does on its first start: tables, then the player and its 16 flag rows.
bool startLikeTheTitle() {
    if (!Sqlite::getInstance()->initDbIfNeeded()) return false;
    Qv::ModelPlayer::createDefaultPlayer();
    Qv::ModelPlayerFlag::createDefaultFlags(Qv::ModelPlayer::find().id, 16);
    return true;
}

}  // namespace

using SqliteTest = SaveFolder;

TEST_F(SqliteTest, SchemeTextIsOneTransactionAndAnEmptyOptionLeavesATrailingSpace) {
    auto scheme = Qv::DbScheme::load(fixture("two_tables/scheme.plist"));
    ASSERT_TRUE(scheme.has_value());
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
    EXPECT_EQ(queryInt("SELECT COUNT(*) FROM playerFlags"), 16);
    EXPECT_EQ(queryInt("SELECT MIN(block) FROM playerFlags"), 1);
    EXPECT_EQ(queryInt("SELECT MAX(block) FROM playerFlags"), 16);

    const std::string before = readFile(dbPath());
    EXPECT_FALSE(startLikeTheTitle());
    EXPECT_TRUE(readFile(dbPath()) == before);
    EXPECT_TRUE(problems_.empty());
}

TEST_F(SqliteTest, ABrokenSchemeFileLeavesAnExistingSaveAlone) {
    ASSERT_TRUE(startLikeTheTitle());
    const std::string before = readFile(dbPath());
    useResources(fixture("missing_option"));
    EXPECT_FALSE(Sqlite::getInstance()->initDbIfNeeded());
    EXPECT_TRUE(readFile(dbPath()) == before);
    EXPECT_FALSE(fs::exists(dbPath() + ".corrupt-1"));
}

TEST_F(SqliteTest, RowsAreReadByPositionWithTheirTypeCodes) {
    ASSERT_TRUE(Sqlite::getInstance()->initDbIfNeeded());
    const engine::ValueMap scheme{
        {"keys", engine::ValueVector{"a", "b", "c", "a", "d"}},
        {"types", engine::ValueVector{Sqlite::typeInteger, Sqlite::typeText, 7,
                                      Sqlite::typeInteger, Sqlite::typeText}}};
    auto rows = Sqlite::getInstance()->select("SELECT 5, NULL, 'x', 6, 'text'", scheme);
    ASSERT_EQ(rows.size(), 1u);
    const engine::ValueMap expected{{"a", 5}, {"b", ""}, {"c", engine::Value()}, {"d", "text"}};
    EXPECT_EQ(rows[0], expected);

    EXPECT_TRUE(Sqlite::getInstance()->select("SELECT * FROM players", scheme).empty());
    EXPECT_TRUE(Sqlite::getInstance()->selectFirst("SELECT * FROM players", scheme).empty());
    EXPECT_TRUE(Sqlite::getInstance()->select("SELECT * FROM nowhere", scheme).empty());
}

TEST_F(SqliteTest, UpdateReturnsTheErrorTextOrNothing) {
    ASSERT_TRUE(Sqlite::getInstance()->initDbIfNeeded());
    EXPECT_EQ(Sqlite::getInstance()->update("UPDATE players SET gold = 1"), "");
    EXPECT_NE(Sqlite::getInstance()->update("UPDATE nowhere SET gold = 1").find("no such table"),
              std::string::npos);
}

TEST_F(SqliteTest, ResetDbRemovesTheFile) {
    ASSERT_TRUE(Sqlite::getInstance()->initDbIfNeeded());
    Sqlite::getInstance()->resetDb();
    EXPECT_FALSE(fs::exists(dbPath()));
    EXPECT_TRUE(Sqlite::getInstance()->initDbIfNeeded());
}

struct UnreadableSave {
    const char* name;
    void (*make)(const std::string& path);
};

// Test names show the case's name instead of its bytes.
void PrintTo(const UnreadableSave& c, std::ostream* out) { *out << c.name; }

class UnreadableSaveTest : public SaveFolder,
                           public ::testing::WithParamInterface<UnreadableSave> {};

TEST_P(UnreadableSaveTest, IsKeptAsideAndAFreshSaveStarts) {
    GetParam().make(dbPath());
    const std::string original = readFile(dbPath());
    const std::string kept = dbPath() + ".corrupt-1";

    EXPECT_TRUE(startLikeTheTitle());
    EXPECT_TRUE(readFile(kept) == original);
    EXPECT_TRUE(logged({dbPath(), kept}));
    EXPECT_EQ(queryInt("SELECT COUNT(*) FROM playerFlags"), 16);
    EXPECT_FALSE(startLikeTheTitle());

    // A second bad file does not overwrite the first one kept.
    fs::remove(dbPath());
    GetParam().make(dbPath());
    EXPECT_TRUE(startLikeTheTitle());
    EXPECT_TRUE(readFile(kept) == original);
    EXPECT_TRUE(readFile(dbPath() + ".corrupt-2") == original);
}

void writeGarbage(const std::string& path) {
    std::string bytes;
    for (int i = 0; i < 8192; ++i) bytes += static_cast<char>((i * 131 + 7) % 251);
    std::ofstream(path, std::ios::binary) << bytes;
}

void writeDatabase(const std::string& path, const char* sql) {
    sqlite3* connection = nullptr;
    sqlite3_open(path.c_str(), &connection);
    sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
    sqlite3_close(connection);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSaveTest,
    ::testing::Values(
        UnreadableSave{"GarbageBytes", writeGarbage},
        UnreadableSave{"EmptyFile", [](const std::string& path) { std::ofstream{path}; }},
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
    EXPECT_FALSE(fs::exists(dbPath()));
    EXPECT_TRUE(logged({"scheme.plist", GetParam().loggedPiece}));

    useResources(KELVARO_RESOURCE_DIR);
    EXPECT_TRUE(startLikeTheTitle());
    EXPECT_EQ(queryInt("SELECT COUNT(*) FROM players"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, FailedCreationTest,
    ::testing::Values(FailedCreation{"MissingFile", "no_such_folder", "'scheme'"},
                      FailedCreation{"MissingOption", "missing_option", "fields[1]: key 'option'"},
                      FailedCreation{"StatementError", "bad_statement", "AUTOINCREMENT"}),
    [](const auto& info) { return std::string(info.param.name); });
