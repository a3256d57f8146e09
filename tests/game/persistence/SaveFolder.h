/*
 * Gives each persistence test its own temporary save folder and points the shared FileUtils at it
 * before the test body runs. A log sink gathers warnings and errors into problems_, which logged()
 * searches for one line holding all the wanted pieces. The static helpers read and write whole
 * files or run a one-number query through the Sqlite wrapper. FileUtils is a singleton, so SetUp
 * sets both folders anew for each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "game/persistence/Sqlite.h"

// A fresh writable folder for the save file, the built resources as the resource folder, and
// the warnings and errors logged while the test runs.
class SaveFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the text must be writable, and folder_
        // can be taken from it only afterwards.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kelvaro-save-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        engine::FileUtils::getInstance().setWritablePath(folder_.string());
        useResources(KELVARO_RESOURCE_DIR);
        // The sink holds this, so TearDown has to remove it before the fixture is destroyed.
        sink_ = engine::Log::addSink([this](const engine::LogEntry& entry) {
            if (entry.level >= engine::LogLevel::Warning) problems_.push_back(entry.message);
        });
    }
    void TearDown() override {
        engine::Log::removeSink(sink_);
        std::filesystem::remove_all(folder_);
    }

    static void useResources(const std::string& folder) {
        engine::FileUtils::getInstance().setResourceRoot(folder);
    }
    static std::string fixture(const std::string& name) {
        return std::string(KELVARO_FIXTURE_DIR) + "/persistence/" + name;
    }
    static std::string dbPath() { return Qv::Sqlite::getInstance()->dbPath(); }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void writeFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Success when one logged problem line contains every piece; otherwise lists the lines.
    ::testing::AssertionResult logged(const std::vector<std::string>& pieces) const {
        for (const std::string& line : problems_) {
            bool all = true;
            // The pieces may stand in any order but must share one line; pieces spread over two
            // lines do not count.
            for (const std::string& piece : pieces)
                all = all && line.find(piece) != std::string::npos;
            if (all) return ::testing::AssertionSuccess();
        }
        auto failure = ::testing::AssertionFailure() << "no such line among:";
        for (const std::string& line : problems_) failure << "\n  " << line;
        return failure;
    }
    // The value of a one-integer query, read through the wrapper.
    static int queryInt(const std::string& sql) {
        // Columns are matched by position, so "n" names the single result even when the SQL calls
        // it COUNT(*).
        const engine::ValueMap scheme{{"keys", engine::ValueVector{"n"}},
                                      {"types", engine::ValueVector{Qv::Sqlite::typeInteger}}};
        return Qv::Sqlite::field(Qv::Sqlite::getInstance()->selectFirst(sql, scheme), "n").asInt();
    }

    std::filesystem::path folder_;
    std::vector<std::string> problems_;

private:
    int sink_ = 0;
};
