#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>

#include "FaultyVfs.h"
#include "SaveFolder.h"
#include "game/persistence/ModelPlayer.h"
#include "game/persistence/ModelPlayerFlag.h"

using persistence_test::FaultyVfs;
using Qv::ModelPlayer;
using Qv::ModelPlayerFlag;
using Qv::Sqlite;
namespace fs = std::filesystem;

namespace {

// One way a save is made while the disk fails: `prepare` runs on a healthy disk, `act` while
// writes or syncs fail, `followUp` on a healed disk. `check` looks at the records in memory and
// at the file (through `count`) once the disk is healed, before `followUp` (the file holds what
// it held before the act) and after it (`followedUp`: the file holds everything).
struct FaultCase {
    const char* name;
    const char* table;  // named by the error
    std::function<void()> prepare;
    std::function<void()> act;
    std::function<void()> followUp;
    std::function<void(bool followedUp, const std::function<int(const std::string&)>& count)> check;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

unsigned int playerId() { return static_cast<unsigned int>(ModelPlayer::find().id); }

void takeItem(long item) {
    Qv::PlayerDef player = ModelPlayer::find();
    ModelPlayer::addItem(player, item);
}

const FaultCase faultCases[] = {
    {"FirstStart", "kelvaro2.db", [] {}, [] { Sqlite::getInstance()->initDbIfNeeded(); },
     [] { takeItem(3); },
     [](bool followedUp, const auto& count) {
         // In memory the player plays on; once the disk is healed, the next save makes the file.
         EXPECT_EQ(ModelPlayer::find().id, 1);
         EXPECT_TRUE(ModelPlayerFlag::isFlaged(1, 1, 4));
         if (!followedUp) return;
         EXPECT_EQ(count("SELECT COUNT(*) FROM players"), 1);
         EXPECT_EQ(count("SELECT COUNT(*) FROM playerFlags"), 16);
         EXPECT_EQ(count("SELECT flag FROM playerFlags WHERE block = 1"), 16);
         EXPECT_EQ(count("SELECT items1 FROM players"), 8);
     }},
    {"FlagSave", "playerFlags", [] { Sqlite::getInstance()->initDbIfNeeded(); },
     [] { ModelPlayerFlag::enFlag(playerId(), 2, 5); }, [] { takeItem(1); },
     [](bool followedUp, const auto& count) {
         EXPECT_TRUE(ModelPlayerFlag::isFlaged(playerId(), 2, 5));
         EXPECT_EQ(count("SELECT flag FROM playerFlags WHERE block = 2"), followedUp ? 32 : 0);
         EXPECT_EQ(count("SELECT items1 FROM players"), followedUp ? 2 : 0);
     }},
    {"ItemSave", "players", [] { Sqlite::getInstance()->initDbIfNeeded(); }, [] { takeItem(7); },
     [] { ModelPlayerFlag::enFlag(playerId(), 1, 0); },
     [](bool followedUp, const auto& count) {
         EXPECT_TRUE(ModelPlayer::hasItem(ModelPlayer::find(), 7));
         EXPECT_EQ(count("SELECT items1 FROM players"), followedUp ? 128 : 0);
         EXPECT_EQ(count("SELECT flag FROM playerFlags WHERE block = 1"), followedUp ? 1 : 0);
     }},
    {"NewGameOverAnOldOne", "playerFlags, players",
     [] {
         Sqlite::getInstance()->initDbIfNeeded();
         ModelPlayerFlag::enFlag(playerId(), 1, 3);
         ModelPlayerFlag::enFlag(playerId(), 2, 1);
         takeItem(9);
     },
     [] {
         // What the title's "start over" does.
         const Sqlite::Batch oneSave;
         Qv::PlayerDef player = ModelPlayer::find();
         ModelPlayerFlag::resetAllFlags(static_cast<unsigned int>(player.id));
         player.items1 = 0;
         ModelPlayer::save(player);
     },
     [] { ModelPlayerFlag::enFlag(playerId(), 1, 0); },
     [](bool followedUp, const auto& count) {
         EXPECT_EQ(ModelPlayerFlag::find(playerId(), 2).flag, 0u);
         EXPECT_FALSE(ModelPlayer::hasItem(ModelPlayer::find(), 9));
         EXPECT_EQ(count("SELECT SUM(flag) FROM playerFlags"), followedUp ? 1 : 8 + 2);
         EXPECT_EQ(count("SELECT items1 FROM players"), followedUp ? 0 : 512);
     }},
};

class FaultTest : public SaveFolder, public ::testing::WithParamInterface<FaultCase> {
protected:
    // The value of a one-integer query on the file as the next start finds it (a transaction
    // left behind is rolled back), or -1.
    static int fileInt(const std::string& sql) {
        sqlite3* connection = nullptr;
        int value = -1;
        if (sqlite3_open_v2(dbPath().c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW)
                value = sqlite3_column_int(statement, 0);
            sqlite3_finalize(statement);
        }
        sqlite3_close(connection);
        return value;
    }
    // The file, if there is one, passes SQLite's full check and holds a whole save.
    static void expectConsistentFile() {
        if (!fs::exists(dbPath())) return;
        sqlite3* connection = nullptr;
        ASSERT_EQ(sqlite3_open_v2(dbPath().c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(connection, "PRAGMA integrity_check", -1, &statement, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "ok");
        sqlite3_finalize(statement);
        sqlite3_close(connection);
        EXPECT_EQ(fileInt("SELECT COUNT(*) FROM players"), 1);
        EXPECT_EQ(fileInt("SELECT COUNT(*) FROM playerFlags"), 16);
    }
};

}  // namespace

// For every write and every sync of the act in turn: that one and all later ones fail.
TEST_P(FaultTest, AFailedWriteIsReportedKeptInMemoryAndWrittenAtTheNextSave) {
    const FaultCase& c = GetParam();
    FaultyVfs vfs;
    for (FaultyVfs::Fault fault : {FaultyVfs::Fault::write, FaultyVfs::Fault::sync}) {
        // A dry run on a healthy disk counts the calls the act makes.
        const fs::path base = folder_;
        const fs::path dry = base / ("dry-" + std::to_string(static_cast<int>(fault)));
        fs::create_directory(dry);
        engine::FileUtils::getInstance().setWritablePath(dry.string() + "/");
        c.prepare();
        vfs.resetCounts();
        c.act();
        const int total = vfs.calls(fault);
        ASSERT_GT(total, 0) << "the act makes no call to fail";

        for (int n = 1; n <= total; ++n) {
            SCOPED_TRACE(std::string(fault == FaultyVfs::Fault::write ? "write " : "sync ") + std::to_string(n));
            const fs::path run = base / (std::to_string(static_cast<int>(fault)) + "-" + std::to_string(n));
            fs::create_directory(run);
            engine::FileUtils::getInstance().setWritablePath(run.string() + "/");
            problems_.clear();
            c.prepare();
            Sqlite::getInstance()->takeFailureNotice();
            vfs.failFrom(fault, n);
            c.act();
            // The first start's flag is set while the disk still fails: play goes on in memory.
            if (std::string(c.name) == "FirstStart") ModelPlayerFlag::enFlag(1, 1, 4);
            ASSERT_TRUE(vfs.failed());
            EXPECT_TRUE(logged({c.table})) << "the error names what failed";
            EXPECT_TRUE(Sqlite::getInstance()->takeFailureNotice());
            EXPECT_FALSE(Sqlite::getInstance()->takeFailureNotice()) << "the player is told once";
            vfs.heal();
            EXPECT_TRUE(Sqlite::getInstance()->hasUnsavedWrites());
            expectConsistentFile();
            c.check(false, fileInt);

            c.followUp();
            EXPECT_FALSE(Sqlite::getInstance()->hasUnsavedWrites());
            expectConsistentFile();
            c.check(true, fileInt);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, FaultTest, ::testing::ValuesIn(faultCases),
                         [](const auto& info) { return std::string(info.param.name); });
