// The built game killed at random moments of its first start and of a scripted floor-one play:
// the save it leaves is whole, passes SQLite's check, and holds every save the run log reported.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TemporaryFolder.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using State = std::map<std::string, std::string>;  // row name -> saved words, as the run log names them

const std::string hostBinary = std::string(KELVARO_BINARY_DIR) + "/host/desktop/kelvaro2";
const std::string playScript = std::string(KELVARO_SOURCE_DIR) + "/tests/walkthrough/floorone/full_floor.txt";

// Starts the game headless on floor one in `dir`/data, logging to `dir`/run.jsonl.
pid_t startGame(const fs::path& dir) {
    const std::vector<std::string> args{hostBinary, "--headless", "--stage", "1", "--seed", "1",
                                        "--data-dir", (dir / "data").string(), "--log", (dir / "run.jsonl").string(),
                                        "--resources", KELVARO_RESOURCE_DIR, "--script", playScript};
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, hostBinary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The strings of the JSON array under `key` in a line the run log wrote (plain texts only).
std::vector<std::string> stringArray(const std::string& line, const std::string& key) {
    std::vector<std::string> items;
    size_t at = line.find("\"" + key + "\":[");
    if (at == std::string::npos) return items;
    at += key.size() + 4;
    while (at < line.size() && line[at] == '"') {
        const size_t end = line.find('"', at + 1);
        items.push_back(line.substr(at + 1, end - at - 1));
        at = end + 1;
        if (at < line.size() && line[at] == ',') ++at;
    }
    return items;
}

// The state after each completed save the run log reports, in order; the first entry is the
// state before any.
std::vector<State> savedStates(const fs::path& log) {
    std::vector<State> states{{}};
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        if (line.find("\"kind\":\"save\"") == std::string::npos || line.back() != '}') continue;
        State next = states.back();
        const std::vector<std::string> rows = stringArray(line, "rows");
        const std::vector<std::string> values = stringArray(line, "values");
        for (size_t i = 0; i < rows.size() && i < values.size(); ++i) {
            const std::string& row = rows[i];
            if (row.size() > 4 && row.ends_with(":all")) {
                // Every flag word of the player cleared.
                const std::string prefix = row.substr(0, row.size() - 3);
                for (auto& [name, value] : next)
                    if (name.starts_with(prefix)) value = "0";
                for (int block = 1; block <= 16; ++block) next[prefix + std::to_string(block)] = "0";
            } else {
                next[row] = values[i];
            }
        }
        states.push_back(std::move(next));
    }
    return states;
}

// Runs `sql` and gives each row's columns joined by spaces.
std::vector<std::string> rowsOf(sqlite3* connection, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return rows;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
            const unsigned char* text = sqlite3_column_text(statement, c);
            row += (c ? " " : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    return rows;
}

// The save as the next start finds it (a transaction cut short rolled back): the state of the
// rows in `names`, or nothing when the file holds no save yet. Fails the test when the file is
// damaged or half made.
std::optional<State> fileState(const fs::path& db, const State& names) {
    if (!fs::exists(db)) return std::nullopt;
    sqlite3* connection = nullptr;
    EXPECT_EQ(sqlite3_open_v2(db.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    std::optional<State> state;
    const std::vector<std::string> check = rowsOf(connection, "PRAGMA integrity_check");
    EXPECT_EQ(check, std::vector<std::string>{"ok"});
    if (!rowsOf(connection, "SELECT name FROM sqlite_master WHERE name = 'players'").empty()) {
        EXPECT_EQ(rowsOf(connection, "SELECT COUNT(*) FROM players"), std::vector<std::string>{"1"});
        EXPECT_EQ(rowsOf(connection, "SELECT COUNT(DISTINCT block) FROM playerFlags WHERE block BETWEEN 1 AND 16"),
                  std::vector<std::string>{"16"});
        state = State{};
        for (const auto& [name, value] : names) {
            std::vector<std::string> found;
            if (name.starts_with("players:"))
                found = rowsOf(connection, "SELECT systemFlag, gold, items1, items2, items3 FROM players WHERE id = " +
                                               name.substr(8));
            else {
                const size_t colon = name.rfind(':');
                found = rowsOf(connection, "SELECT flag FROM playerFlags WHERE playerId = " +
                                               name.substr(12, colon - 12) + " AND block = " + name.substr(colon + 1));
            }
            (*state)[name] = found.empty() ? "" : found.front();
        }
    }
    sqlite3_close(connection);
    return state;
}

// The state `names` take after save `n`, unsaved rows holding the words of a new save.
State expected(const std::vector<State>& states, size_t n, const State& names) {
    State state;
    for (const auto& [name, value] : names) {
        auto found = states[n].find(name);
        state[name] = found != states[n].end() ? found->second : name.starts_with("players:") ? "0 0 0 0 0" : "0";
    }
    return state;
}

}  // namespace

TEST(KillTest, AKilledGameLeavesAWholeSaveWithEveryReportedWrite) {
    // A run to the end gives the saves in order and how long the play takes.
    const testsupport::TemporaryFolder referenceFolder("kill-reference");
    const fs::path& reference = referenceFolder.path();
    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = startGame(reference);
    ASSERT_GT(pid, 0);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the play itself fails";
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::vector<State> states = savedStates(reference / "run.jsonl");
    ASSERT_GT(states.size(), 5u);
    const State names = states.back();

    std::mt19937 random(20261225);
    int killsDuringPlay = 0;
    for (int kill = 0; kill < 20; ++kill) {
        // Half the kills land in the first start, the others anywhere in the play.
        const double end = kill % 2 == 0 ? std::min(0.8, seconds) : seconds;
        const double delay = std::uniform_real_distribution<double>(0, end)(random);
        SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(delay) + " s");
        const testsupport::TemporaryFolder folder("kill-" + std::to_string(kill));
        const fs::path& dir = folder.path();
        const pid_t game = startGame(dir);
        ASSERT_GT(game, 0);
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        ::kill(game, SIGKILL);
        waitpid(game, &status, 0);

        const size_t reported = savedStates(dir / "run.jsonl").size() - 1;
        ASSERT_LT(reported, states.size());
        const std::optional<State> found = fileState(dir / "data" / "kelvaro2.db", names);
        if (!found) {
            EXPECT_EQ(reported, 0u) << "a save was reported but the file holds none";
        } else {
            // The file holds the state of the last reported save, or of the one after it when
            // the kill fell between its commit and its log line.
            const bool asReported = *found == expected(states, reported, names);
            const bool oneAhead = reported + 1 < states.size() && *found == expected(states, reported + 1, names);
            EXPECT_TRUE(asReported || oneAhead) << reported << " saves reported";
            killsDuringPlay += reported > 0;
        }
    }
    RecordProperty("killsAfterTheFirstSave", killsDuringPlay);
}
