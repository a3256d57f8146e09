/*
 * Joins a finding into one line, skipping an empty entry or key so that no separators are doubled.
 */
#include "tools/contentcheck/Finding.h"

namespace Qv {

std::string Finding::text() const {
    std::string line = file;
    for (const std::string* part : {&entry, &key})
        if (!part->empty()) line += ": " + *part;
    return line + ": " + problem;
}

}  // namespace Qv
