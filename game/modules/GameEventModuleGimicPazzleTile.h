#pragma once

#include <string>
#include <vector>

#include "game/modules/DefGimicPazzleTile.h"
#include "game/modules/GameEventModuleGimicAbstract.h"

namespace Qv {

// The sliding-tile picture: a fixed set of places with one piece on each (0: the empty
// place). A piece dragged with one finger and dropped on another place changes places with
// the piece there; after every drop the first accepted arrangement that the places match
// starts its event. A drop outside every place, a cancelled touch, and a second finger during
// a drag leave the arrangement as it was. The close button abandons the puzzle with its cancel
// event.
class GameEventModuleGimicPazzleTile : public GameEventModuleGimicAbstract<DefGimicPazzleTile, GimicPazzleTileDef> {
public:
    static constexpr int tagPiecesLayer = tagButtonsLayer;
    // Piece p's sprite has the tag tagPieceStartFrom + p.
    static constexpr int tagPieceStartFrom = 100;

    // A hidden puzzle; null when it cannot be built.
    static GameEventModuleGimicPazzleTile* create();

    // Opens puzzle `gimicId` of "gimic_pazzle_tile_<group>.plist" in its starting
    // arrangement; one the file lacks closes the module without a report.
    void show(int group, int gimicId) override;
    // The first touch presses the close button or picks up the piece under it (not the empty
    // place); touches while a piece is dragged are ignored.
    void respondOnTouchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    // The dragged piece follows its finger, half a piece above it.
    void respondOnTouchesMoved(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    // The dragging finger drops its piece on the first place whose zone holds the piece's
    // centre, swapping with the piece there, and the arrangement is checked; elsewhere the
    // piece goes back.
    void respondOnTouchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    // The dragged piece goes back to its place.
    void respondOnTouchesCancelled(const std::vector<engine::Touch*>& touches, engine::Event* event) override;

    // The place that holds the piece, or −1.
    int getPatternIndexOfPieceId(int pieceId) const;
    // The picture-space centre of the place that holds the piece, or (−1, −1).
    engine::Vec2 getRelativePositionByPieceId(int pieceId) const;
    // A picture-space point in the scene.
    engine::Vec2 getAbsolutePosition(engine::Vec2 point) const;
    // Puts the piece's sprite back on its place; nothing for a piece no place holds.
    void setToCurrentPiecePositionByPieceId(int pieceId);
    // The eventId of the first pattern, in file order, that the places match; −1 if none.
    int checkPattern() const;

    // The piece on every place, in the order of def.areas; 0: empty.
    std::vector<int> placedPieces;
    // The piece being dragged; 0: none.
    int draggedPieceId = 0;

protected:
    // No pattern can be laid with the puzzle's pieces on its places.
    std::string unsolvableReason() const override;

private:
    // The touch of the dragging finger among these, or null.
    const engine::Touch* draggingTouch(const std::vector<engine::Touch*>& touches) const;
    // Puts the dragged piece back on its place and ends the drag.
    void returnDraggedPiece();
    // Drops the dragged piece on place `target`, swapping with the piece there.
    void drop(size_t target);

    // The id of the finger that drags; meaningful while draggedPieceId is not 0.
    int draggingTouchId = 0;
};

}  // namespace Qv
