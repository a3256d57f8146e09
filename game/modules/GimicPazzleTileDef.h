#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "game/modules/PiecePatternDef.h"

namespace Qv {

// One sliding-tile puzzle. `areas` and `pieces` have the same length.
struct GimicPazzleTileDef {
    int gimicId = -1;                       // −1: not found
    int imageId = 0;                        // picture "gimic_<n>.png", atlas "gimic_images_<n>.plist"
    std::string SE;                         // preloaded when the puzzle opens
    int cancelEventId = 0;                  // started by the close button
    std::vector<PiecePatternDef> patterns;  // accepted arrangements, in file order
    std::vector<engine::Rect> areas;        // the places: origin = a piece's centre in picture
                                            // space, size = the drop zone
    std::vector<unsigned int> pieces;       // the piece on each place at the start; 0: empty
};

}  // namespace Qv
