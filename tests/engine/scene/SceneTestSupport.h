#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Color.h"

namespace scenetest {

// A temporary folder removed at destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    // The absolute path of a file in the folder.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Writes a PNG of one colour through SDL2_image; returns its absolute path.
std::string writePng(const TempDir& dir, const std::string& name, int width, int height,
                     engine::Color4B color);

// Collects the warning and error lines logged while it exists.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    // True when a collected line contains every one of the given pieces.
    bool contains(const std::vector<std::string>& pieces) const;

private:
    int handle_;
    std::vector<std::string> lines_;
};

}  // namespace scenetest
