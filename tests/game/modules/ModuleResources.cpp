#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// The build's resource folder with the module fixtures laid over it, as the one folder the
// game reads from, for the whole test program.
class ModuleResources : public ::testing::Environment {
public:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("module-resources-" + std::to_string(getpid()));
        fs::create_directories(root_);
        for (const fs::directory_entry& entry : fs::directory_iterator(KELVARO_RESOURCE_DIR))
            fs::create_symlink(entry.path(), root_ / entry.path().filename());
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(KELVARO_FIXTURE_DIR) / "modules")) {
            const fs::path target = root_ / entry.path().filename();
            fs::remove(target);
            fs::copy_file(entry.path(), target);
        }
        engine::FileUtils::getInstance().setResourceRoot(root_.string());
    }
    void TearDown() override { fs::remove_all(root_); }

private:
    fs::path root_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ModuleResources);

}  // namespace
