#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/contentcheck/ContentSchema.h"

namespace Qv {

// The formats of every kind of file the game reads from the content folder.
class ContentSchemas {
public:
    // A content file's kind and its group (or floor) number; the group is 0 for a file
    // without one.
    struct Match {
        const ContentSchema* schema;
        int group;
    };

    // Every known kind of file.
    static const std::vector<ContentSchema>& all();
    // The kind of a file from its name, or nothing for a name no kind has.
    static std::optional<Match> forFile(const std::string& fileName);
    // The kind of definitions a script opens with a module type (5 tappable image, 6
    // confirmation, …), or null for a module without definitions.
    static const ContentSchema* forModule(int moduleType);
};

}  // namespace Qv
