#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/assetgen/ArtTable.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/TextRenderer.h"
#include "tools/assetgen/TileSheets.h"

namespace assetgen {

// Carries out a recipe of the art table on a picture: cuts cells out of the tile sheets, changes
// them (crop, enlarge, mirror, tint, shade, outline, pose) and places them, or draws frames,
// shapes and text. A layer that is not placed is enlarged by the largest whole factor that
// fits and centred. Coordinates of placing and drawing steps are in points (two pixels).
class ArtPainter {
public:
    ArtPainter(TileSheets& sheets, TextRenderer& text);

    // Paints the recipe; false (with a log line naming the recipe's line) on a bad step.
    bool paint(const ArtRecipe& recipe, Canvas& canvas);

    // The person frame for facing D (1 down, 2 up, 3 right, 4 left) and pose P (1 standing,
    // 2 and 3 walking) made from a figure that faces down-right.
    static Canvas posed(const Canvas& figure, int facing, int pose);

private:
    bool step(const std::vector<std::string>& steps, size_t& i, Canvas& canvas);
    void flush(Canvas& canvas);

    TileSheets& sheets_;
    TextRenderer& text_;
    std::optional<Canvas> layer_;
};

}  // namespace assetgen
