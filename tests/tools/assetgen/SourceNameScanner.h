#pragma once

#include <string>
#include <vector>

// Finds the asset names written in double quotes in C++ sources: strings that are a whole file
// name ending in .png, .mp3 or .plist (with printf placeholders allowed, as in "field_%d.png").
// Pieces of names ("_on.png", ".mp3") are not names and are left out.
class SourceNameScanner {
public:
    struct Found {
        std::string file;
        int line = 0;
        std::string name;
    };

    // Every name in the .h and .cpp files under `root` (searched recursively), in file order.
    static std::vector<Found> scan(const std::string& root);
    // The names in one source text.
    static std::vector<std::string> namesIn(const std::string& text);
};
