#pragma once

#include <string>

namespace Qv {

// One problem found in the content: the file, the entry in it, the key inside the entry, and
// what is wrong. Entry and key are empty when the problem concerns the whole file or entry.
struct Finding {
    std::string file;
    std::string entry;
    std::string key;
    std::string problem;

    // "file: entry: key: problem", leaving out the empty parts.
    std::string text() const;
};

}  // namespace Qv
