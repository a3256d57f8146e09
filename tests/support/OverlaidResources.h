#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/FileUtils.h"

namespace testsupport {

// One resource folder for a whole test program: the build's resources (content, fonts and the
// generated assets) with the files of one fixture folder laid over them, as the one folder the
// game reads from.
class OverlaidResources : public ::testing::Environment {
public:
    explicit OverlaidResources(std::string fixtureFolder) : fixtureFolder_(std::move(fixtureFolder)) {}

    void SetUp() override {
        namespace fs = std::filesystem;
        root_ = fs::temp_directory_path() / (fixtureFolder_ + "-resources-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        for (const fs::directory_entry& entry : fs::directory_iterator(KELVARO_RESOURCE_DIR))
            fs::create_symlink(entry.path(), root_ / entry.path().filename());
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(KELVARO_FIXTURE_DIR) / fixtureFolder_)) {
            const fs::path target = root_ / entry.path().filename();
            fs::remove(target);
            fs::create_symlink(entry.path(), target);
        }
        engine::FileUtils::getInstance().setResourceRoot(root_.string());
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

private:
    std::string fixtureFolder_;
    std::filesystem::path root_;
};

}  // namespace testsupport
