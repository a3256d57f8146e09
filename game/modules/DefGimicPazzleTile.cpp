/*
 * Reads a sliding-tile puzzle and pairs its places with its pieces. Both lists are first read into
 * locals, brought to one length, and then converted into the record, so that areas[i] and
 * pieces[i] describe the same place.
 */
#include "game/modules/DefGimicPazzleTile.h"

#include <algorithm>
#include <string>

namespace Qv {

GimicPazzleTileDef DefGimicPazzleTile::modelize(const DefinitionEntry& dictionary) {
    GimicPazzleTileDef def;
    dictionary.read(columnGimicId, def.gimicId);
    dictionary.read(columnImageId, def.imageId);
    dictionary.read(columnSE, def.SE);
    dictionary.read(columnCancelEventId, def.cancelEventId);
    dictionary.read(columnPatterns, def.patterns, &modelizePattern);

    std::vector<std::string> areas;
    dictionary.read(columnAreas, areas);
    std::vector<int> pieces;
    dictionary.read(columnPieces, pieces);
    if (areas.size() != pieces.size()) {
        dictionary.report(columnPieces, "holds " + std::to_string(pieces.size()) + " pieces for " +
                                            std::to_string(areas.size()) + " areas; both are cut to the shorter");
        // With 9 areas and 8 pieces both end up with 8 entries, and the ninth area is dropped
        // before it is parsed.
        const size_t places = std::min(areas.size(), pieces.size());
        areas.resize(places);
        pieces.resize(places);
    }
    for (const std::string& area : areas) def.areas.push_back(engine::rectFromString(area));
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Must come before the cast below, where −1 would wrap to the largest unsigned value.
        if (pieces[i] < 0) {
            dictionary.report(std::string(columnPieces) + "[" + std::to_string(i) + "]",
                              std::to_string(pieces[i]) + " is not a piece id; taken as the empty place 0");
            pieces[i] = 0;
        }
        def.pieces.push_back(static_cast<unsigned int>(pieces[i]));
    }
    return def;
}

PiecePatternDef DefGimicPazzleTile::modelizePattern(const DefinitionEntry& dictionary) {
    PiecePatternDef def;
    dictionary.read(columnPatternsEventId, def.eventId);
    dictionary.read(columnPatternsPattern, def.pattern);
    return def;
}

}  // namespace Qv
