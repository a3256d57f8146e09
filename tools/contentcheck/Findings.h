#pragma once

#include <string>
#include <vector>

#include "tools/contentcheck/Finding.h"

namespace Qv {

// The findings of one run, in the order they were made.
class Findings {
public:
    // Records a problem of a file, an entry and a key.
    void add(std::string file, std::string entry, std::string key, std::string problem);
    const std::vector<Finding>& all() const { return findings; }
    bool empty() const { return findings.empty(); }

private:
    std::vector<Finding> findings;
};

}  // namespace Qv
