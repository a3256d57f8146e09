#pragma once

#include <map>
#include <set>
#include <string>

// The assets found in a resource folder: its files, and the frames that its atlases name,
// each with the atlas that holds it.
class GeneratedSet {
public:
    // Lists the folder (not its subfolders) and reads every atlas property list in it.
    explicit GeneratedSet(const std::string& resourceDir);

    // True when the name is a file of the folder or a frame of one of its atlases.
    bool contains(const std::string& name) const;
    // True when some file or frame name fits the printf pattern ("field_%d.png").
    bool hasMatchFor(const std::string& pattern) const;
    const std::set<std::string>& getFiles() const { return files_; }
    // Frame name -> atlas file.
    const std::map<std::string, std::string>& getFrames() const { return frames_; }

private:
    std::set<std::string> files_;
    std::map<std::string, std::string> frames_;
};
