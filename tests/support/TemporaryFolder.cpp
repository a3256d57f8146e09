/*
 * Ties a folder on disk to the lifetime of an object.
 */
#include "tests/support/TemporaryFolder.h"

#include <unistd.h>

#include <atomic>

namespace testsupport {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    static std::atomic<int> made{0};
    path_ = std::filesystem::temp_directory_path() /
            (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
    // An earlier process with the same id may have left this name behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testsupport
