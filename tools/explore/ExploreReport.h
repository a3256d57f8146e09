#pragma once

#include <string>
#include <vector>

#include "engine/core/Value.h"
#include "tools/explore/Explorer.h"

namespace explore {

// What a search found, for tools (JSON) and people (a short summary), with a replay script for
// every ending, first achievement, dead end and fault.
class ExploreReport {
public:
    // The endings a whole game must reach: the ending achievements and the plain game over.
    static const std::vector<std::string>& expectedEndings();

    ExploreReport(const ExploreResult& result, const ExploreOptions& options);

    engine::Value toValue() const;
    std::string summary() const;
    // Writes report.json, summary.txt and the replay scripts under `folder`; false when a file
    // cannot be written.
    bool write(const std::string& folder) const;

private:
    struct Entry {
        std::string category;  // endings, achievements, deadEnds, faults, exits
        std::string name;      // file name stem
        engine::ValueMap fields;
        std::vector<std::string> replay;
    };

    std::string scriptText(const Entry& entry) const;

    const ExploreResult& result_;
    const ExploreOptions& options_;
    std::vector<Entry> entries_;
    std::vector<std::string> notFound_;
};

}  // namespace explore
