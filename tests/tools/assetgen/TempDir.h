#pragma once

#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Writes a file (relative name) with the given text and returns its full path.
    std::string write(const std::string& name, const std::string& text) const;

private:
    std::string path_;
};
