#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

namespace hosttest {

// An empty folder of this test process under the system's temporary folder.
inline std::filesystem::path freshDir(const std::string& name) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace hosttest
