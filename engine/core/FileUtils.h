#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The resource folder the game reads its files from, and the writable folder it saves into.
// Names are relative to the resource folder; absolute paths are used as they are.
class FileUtils {
public:
    static FileUtils& getInstance();

    // Sets the resource folder (the host and tests do this before anything is loaded).
    void setResourceRoot(const std::string& path);
    const std::string& getResourceRoot() const { return resourceRoot_; }

    // Sets the writable folder; it is created when missing.
    void setWritablePath(const std::string& path);
    // The writable folder, ending with '/'.
    const std::string& getWritablePath() const { return writablePath_; }

    // The full path of a resource name, or "" when no such file exists.
    std::string fullPathForFilename(const std::string& name) const;
    // True when the resource name or absolute path names an existing regular file.
    bool isFileExist(const std::string& nameOrPath) const;
    // The whole file, or nothing when it cannot be read (nothing is logged here).
    std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& nameOrPath) const;
    // The whole file as text, or nothing when it cannot be read.
    std::optional<std::string> getStringFromFile(const std::string& nameOrPath) const;

private:
    FileUtils() = default;
    std::string resourceRoot_ = ".";
    std::string writablePath_ = "./";
};

}  // namespace engine
