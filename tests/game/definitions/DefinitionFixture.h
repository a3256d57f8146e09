#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

// The definition fixtures as the resource folder, and the warnings logged while a test runs.
class DefinitionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setResourceRoot(std::string(KELVARO_FIXTURE_DIR) + "/definitions");
        sink_ = engine::Log::addSink([this](const engine::LogEntry& entry) {
            if (entry.level >= engine::LogLevel::Warning) warnings_.push_back(entry.message);
        });
    }
    void TearDown() override { engine::Log::removeSink(sink_); }

    // Success when one warning contains every piece; otherwise lists the warnings.
    ::testing::AssertionResult warned(const std::vector<std::string>& pieces) const {
        for (const std::string& line : warnings_) {
            bool all = true;
            for (const std::string& piece : pieces) all = all && line.find(piece) != std::string::npos;
            if (all) return ::testing::AssertionSuccess();
        }
        auto failure = ::testing::AssertionFailure() << "no warning with all of the pieces among:";
        for (const std::string& line : warnings_) failure << "\n  " << line;
        return failure;
    }

    std::vector<std::string> warnings_;

private:
    int sink_ = 0;
};
