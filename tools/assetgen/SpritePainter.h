#pragma once

#include "tools/assetgen/AssetCatalog.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/TextRenderer.h"

namespace assetgen {

// Draws the small pictures of the floor and the atlases: tiles, objects, persons (facing and
// walk pose visible), items, digits, slot marks, puzzle buttons, dials and pieces, and the
// frames of animated pictures.
class SpritePainter {
public:
    // Tile numbers come in bands of ten or twenty that share one kind of ground.
    enum class TileKind { Floor, Wall, Door, Stairs, Water, Grass, Carpet, Void };

    explicit SpritePainter(TextRenderer& text) : text_(text) {}

    // Paints `asset` on a canvas of its pixel size; false when the look is not one of these.
    bool paint(const Asset& asset, Canvas& canvas);
    // The kind of ground tile number n shows (the bands are listed in assets.txt).
    static TileKind tileKind(int n);

private:
    void paintTile(int n, Canvas& canvas);
    void paintObject(int image, int frame, Canvas& canvas);
    void paintPerson(int image, int direction, int pose, Canvas& canvas);
    void paintItem(int n, Canvas& canvas);
    void paintDigit(int set, int digit, Canvas& canvas);
    void paintSlotMark(int mark, Canvas& canvas);
    // Puzzle parts take their colours from the puzzle number as well, so sets differ.
    void paintGimicButton(int puzzle, int button, bool lit, Canvas& canvas);
    void paintGimicState(int puzzle, int button, int value, Canvas& canvas);
    void paintGimicPiece(int puzzle, int piece, Canvas& canvas);
    void paintAnimationFrame(int animation, int frame, Canvas& canvas);

    // Writes text with a dark outline so that it reads on any colour.
    void outlinedText(Canvas& canvas, const std::string& text, int size, Color4B color, int x,
                      int y, int maxWidth);

    TextRenderer& text_;
};

}  // namespace assetgen
