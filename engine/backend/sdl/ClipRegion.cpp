/*
 * Keeps a region as a list of rectangles and builds new regions by cutting each piece against a
 * rectangle. Pieces that start out disjoint stay so, because every result lies within its own
 * piece.
 */
#include "engine/backend/sdl/ClipRegion.h"

namespace engine {

ClipRegion::ClipRegion(const SDL_Rect& whole) { add(whole); }

void ClipRegion::add(const SDL_Rect& rect) {
    // A hole touching an edge of its piece gives strips of zero size, which are dropped here.
    if (rect.w > 0 && rect.h > 0) rects_.push_back(rect);
}

ClipRegion ClipRegion::inside(const SDL_Rect& rect) const {
    ClipRegion result;
    for (const SDL_Rect& piece : rects_) {
        SDL_Rect common;
        if (SDL_IntersectRect(&piece, &rect, &common)) result.add(common);
    }
    return result;
}

ClipRegion ClipRegion::outside(const SDL_Rect& rect) const {
    ClipRegion result;
    for (const SDL_Rect& piece : rects_) {
        SDL_Rect hole;
        if (!SDL_IntersectRect(&piece, &rect, &hole)) {
            result.add(piece);
            continue;
        }
        const int pieceBottom = piece.y + piece.h;
        const int holeBottom = hole.y + hole.h;
        // Piece 0,0 of 10x10 with hole 2,3 of 4x5 leaves 10x3, 10x2, 2x5 and 4x5; the side strips
        // have only the hole's height, so corners are not covered twice.
        result.add({piece.x, piece.y, piece.w, hole.y - piece.y});                 // above
        result.add({piece.x, holeBottom, piece.w, pieceBottom - holeBottom});      // below
        result.add({piece.x, hole.y, hole.x - piece.x, hole.h});                   // left
        result.add({hole.x + hole.w, hole.y, piece.x + piece.w - hole.x - hole.w,  // right
                    hole.h});
    }
    return result;
}

}  // namespace engine
