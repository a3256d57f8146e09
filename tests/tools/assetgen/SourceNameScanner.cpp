/*
 * Walks a source tree, reads its files line by line and keeps the string literals that look like
 * whole asset names. scan() collects and sorts the paths, then hands each line to namesIn() and
 * adds the file and line number to what comes back. Text in comments is searched like code.
 */
#include "SourceNameScanner.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

std::vector<std::string> SourceNameScanner::namesIn(const std::string& text) {
    // A literal containing a backslash does not match, so escaped quotes yield no name.
    static const std::regex literal(R"re("([^"\\\n]*)")re");
    static const std::regex name(R"([A-Za-z%][A-Za-z0-9_%/.-]*\.(png|mp3|plist))");
    std::vector<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it) {
        std::string candidate = (*it)[1].str();
        // The whole literal must fit: "_on.png" fails because a name starts with a letter or %.
        if (std::regex_match(candidate, name)) names.push_back(candidate);
    }
    return names;
}

std::vector<SourceNameScanner::Found> SourceNameScanner::scan(const std::string& root) {
    std::vector<std::string> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        auto extension = it->path().extension();
        if (it->is_regular_file() && (extension == ".h" || extension == ".cpp")) files.push_back(it->path().string());
    }
    // Directory order is unspecified; sorting keeps the results the same on every run.
    std::sort(files.begin(), files.end());
    std::vector<Found> found;
    for (const auto& path : files) {
        std::ifstream in(path);
        int lineNumber = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            for (auto& name : namesIn(line)) found.push_back({path, lineNumber, name});
        }
    }
    return found;
}
