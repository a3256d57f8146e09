#pragma once

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Value.h"

namespace Qv {

// One step of an event script: an opcode (GameEventOpcode) and its operands. A push operation
// sets only the operands its opcode uses; the others keep these defaults. Copies are deep,
// except `text`, which always points at a string literal of the scripts.
struct GameEventSequence {
    int type = 0;                 // the opcode
    int target = 0;               // object, responder, item, floor or effect number
    int value = 0;                // definition, frame, z order, gold, flag, sound, direction, count
    std::vector<int> values;      // animation frames, or (block, definition), or (block, flag)
    bool boolValue = false;       // passability of an object
    float floatValue = 0;         // seconds, jump height, delay per frame, achievement percentage
    const char* text = "";        // achievement name or URL; never null
    engine::Vec2 address;         // a cell (column, row), or an offset in cells
    engine::ValueVector lines;    // the lines of a custom message, as strings
};

}  // namespace Qv
