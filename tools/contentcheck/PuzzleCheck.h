#pragma once

#include <string>

#include "engine/core/Value.h"
#include "tools/contentcheck/Findings.h"

namespace Qv {

// Proves that every puzzle definition can be solved: each accepted code, panel pattern, button
// order or arrangement can actually come about from the puzzle's start by the player's moves.
class PuzzleCheck {
public:
    // Panel states the interactive-buttons search explores at most; larger puzzles are only
    // checked for values in range.
    static constexpr size_t maxSearchedStates = 200000;

    // Checks one entry of a puzzle table ("gimic_code_break" and the others); entries of other
    // tables are left alone. Keys already reported as malformed are skipped.
    static void check(const std::string& table, const engine::Value& entry, const std::string& file,
                      const std::string& entryName, Findings& findings);
};

}  // namespace Qv
