#pragma once

namespace Qv {

// The save of a first start, made in one place for the title and for the host's --stage.
class NewSave {
public:
    // Flag rows of a new save: one per block, with room for more.
    static constexpr unsigned int flagRowCount = 16;

    // Logs the database path; when the database is new, creates its tables, the player and its
    // flag rows and answers true; false when a save already exists (or cannot be made).
    static bool createIfNeeded();
};

}  // namespace Qv
