#pragma once

#include <string>

#include "tools/contentcheck/ValueRule.h"

namespace Qv {

// The format of one kind of content file.
struct ContentSchema {
    // How the root of the file is laid out.
    enum class Root {
        entries,   // an array of entries, each following `entry`
        messages,  // a dictionary from decimal message numbers to entries following `entry`
        whole,     // a dictionary following `entry`
    };

    // The table name that begins the file name ("confirm" for confirm_3.plist).
    std::string table;
    // Whether the file name carries a group (or floor) number after the table name.
    bool grouped = true;
    Root root = Root::entries;
    ValueRule entry = ValueRule::string();
    // The key whose value names an entry in findings and in scripts ("confirmId"); empty when
    // entries have no id.
    std::string idKey;
    // The responder id of the module that a script opens on these definitions (0: none).
    int moduleType = 0;
};

}  // namespace Qv
