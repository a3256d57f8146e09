#pragma once

#include <optional>
#include <string>

#include "tools/contentcheck/BlockScript.h"

namespace Qv {

// Reads what a block's script names from its source, game/script/GameBlock<N>.cpp. Scripts are
// written as the script tables read, one push operation per step, so the push calls and the case
// labels of the block's launch give the facts; comments are ignored. An id argument may be a
// number, a responder name (ResponderId::message), a conditional whose arms are ids (both
// count), a sum or difference of ids and numbers, a call of a function of the file (what its
// returns give), or a name: the variable of a loop over a range or between two numbers, a
// parameter (what every call of the function in the file passes), or a name the source gives
// values: an array initialiser (`prefaces[] = {312, 313}`, indexed in the call), a value
// assigned to it or added to the list (`candidates.push_back(304)`). Any other id argument, or
// one that depends on such an argument, is recorded as unresolved.
class BlockScriptScanner {
public:
    // The script of block `blockId` in the folder of the block sources, or nothing when the
    // block has no source yet.
    static std::optional<BlockScript> scan(const std::string& scriptDir, int blockId);
    // The script found in the text of a block source.
    static BlockScript scanText(const std::string& source, int blockId, const std::string& fileName);
};

}  // namespace Qv
