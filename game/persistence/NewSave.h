#pragma once

namespace Qv {

// The save of a first start, made in one place for the title and for the host's --stage.
class NewSave {
public:
    // Logs the database path; when the database is new, creates it with its player and every
    // flag row and answers true; false when a save already exists (or cannot be made).
    static bool createIfNeeded();
};

}  // namespace Qv
