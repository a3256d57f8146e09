/*
 * Indexes a resource folder so that tests can ask whether an asset exists. The constructor fills
 * two collections, file names and frame names taken from the property lists, and both lookups
 * search the two together. Nothing is re-read later, so the answers show the folder as it was at
 * construction.
 */
#include "GeneratedSet.h"

#include <filesystem>
#include <regex>

#include "engine/core/Plist.h"

namespace fs = std::filesystem;

GeneratedSet::GeneratedSet(const std::string& resourceDir) {
    // With the error code, a folder that cannot be opened gives an empty set instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(resourceDir, error)) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().filename().string();
        files_.insert(name);
        if (entry.path().extension() != ".plist") continue;
        engine::Value root = engine::Plist::readFile(entry.path().string());
        // A frame named by two atlases keeps the one visited last, and directory order is
        // unspecified.
        for (const auto& [frame, rect] : root["frames"].asValueMap()) frames_[frame] = name;
    }
}

bool GeneratedSet::contains(const std::string& name) const {
    return files_.count(name) > 0 || frames_.count(name) > 0;
}

bool GeneratedSet::hasMatchFor(const std::string& pattern) const {
    // Builds a regular expression from the pattern: "field_%d.png" becomes "field_-?[0-9]+\.png".
    // A % not followed by d or s is copied as an ordinary character, so widths such as %02d are
    // not understood.
    std::string expression;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd') {
            expression += "-?[0-9]+";
            ++i;
        } else if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
            expression += "[A-Za-z0-9_]+";
            ++i;
        } else if (std::string("\\^$.|?*+()[]{}").find(pattern[i]) != std::string::npos) {
            // Without the backslash the dot in ".png" would match any character.
            expression += std::string("\\") + pattern[i];
        } else {
            expression += pattern[i];
        }
    }
    std::regex matcher(expression);
    for (const auto& file : files_)
        if (std::regex_match(file, matcher)) return true;
    for (const auto& [frame, atlas] : frames_)
        if (std::regex_match(frame, matcher)) return true;
    return false;
}
