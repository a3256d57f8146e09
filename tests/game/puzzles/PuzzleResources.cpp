#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// One resource folder for the whole test program: the build's resources (the generated
// pictures, atlases and sounds) with the puzzle definitions of tests/fixtures/puzzles beside
// them.
class PuzzleResources : public ::testing::Environment {
public:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("puzzle-resources-" + std::to_string(getpid()));
        fs::create_directories(root_);
        for (const fs::directory_entry& entry : fs::directory_iterator(KELVARO_RESOURCE_DIR))
            fs::create_symlink(entry.path(), root_ / entry.path().filename());
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(KELVARO_FIXTURE_DIR) / "puzzles"))
            fs::create_symlink(entry.path(), root_ / entry.path().filename());
        engine::FileUtils::getInstance().setResourceRoot(root_.string());
    }
    void TearDown() override { fs::remove_all(root_); }

private:
    fs::path root_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new PuzzleResources);

}  // namespace
