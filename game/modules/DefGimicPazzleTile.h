#pragma once

#include "game/modules/DefinitionEntry.h"
#include "game/modules/DefinitionLoader.h"
#include "game/modules/GimicPazzleTileDef.h"

namespace Qv {

// Reads the sliding-tile puzzle files "gimic_pazzle_tile_<group>.plist". Places are written
// as "{{x,y},{w,h}}" strings. When "areas" and "pieces" differ in length both are cut to the
// shorter one, and a negative piece id is read as the empty place 0; each repair is logged.
class DefGimicPazzleTile : public DefinitionLoader<DefGimicPazzleTile, GimicPazzleTileDef> {
public:
    static constexpr const char* table = "gimic_pazzle_tile";
    static constexpr const char* columnGimicId = "gimicId";
    static constexpr const char* columnImageId = "imageId";
    static constexpr const char* columnSE = "SE";
    static constexpr const char* columnCancelEventId = "cancelEventId";
    static constexpr const char* columnPatterns = "patterns";
    static constexpr const char* columnPatternsEventId = "eventId";
    static constexpr const char* columnPatternsPattern = "pattern";
    static constexpr const char* columnAreas = "areas";
    static constexpr const char* columnPieces = "pieces";
    static constexpr const char* idColumn = columnGimicId;

    // The puzzle of one dictionary, with its patterns, places and pieces.
    static GimicPazzleTileDef modelize(const DefinitionEntry& dictionary);

private:
    static PiecePatternDef modelizePattern(const DefinitionEntry& dictionary);
};

}  // namespace Qv
