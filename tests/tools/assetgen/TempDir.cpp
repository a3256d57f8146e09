/*
 * Names each folder after the process id and a counter, so parallel test processes and several
 * objects in one process do not share one.
 */
#include "TempDir.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    fs::path path = fs::temp_directory_path() /
                    ("assetgen-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(path);
    path_ = path.string();
}

TempDir::~TempDir() {
    // The overload taking an error code keeps a failed removal from throwing out of the
    // destructor.
    std::error_code error;
    fs::remove_all(path_, error);
}

std::string TempDir::write(const std::string& name, const std::string& text) const {
    fs::path path = fs::path(path_) / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}
