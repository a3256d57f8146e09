#pragma once

#include <optional>
#include <string>

#include "tools/contentcheck/BlockScript.h"

namespace Qv {

// Reads what a block's script names from its source, game/script/GameBlock<N>.cpp. Scripts are
// written as the script tables read, one push operation per step, so the push calls and the case
// labels of the block's launch give the facts; comments are ignored. An id argument may be a
// number, a responder name (ResponderId::message), or a name whose values the source spells
// out: an array initialiser (`prefaces[] = {312, 313}`, indexed in the call), values pushed into
// a list (`candidates.push_back(304)`), a number assigned to it, or the result of a function of
// the file that returns such a name. Any other id argument is recorded as unresolved.
class BlockScriptScanner {
public:
    // The script of block `blockId` in the folder of the block sources, or nothing when the
    // block has no source yet.
    static std::optional<BlockScript> scan(const std::string& scriptDir, int blockId);
    // The script found in the text of a block source.
    static BlockScript scanText(const std::string& source, int blockId, const std::string& fileName);
};

}  // namespace Qv
