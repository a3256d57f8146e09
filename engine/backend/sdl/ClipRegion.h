#pragma once

#include <SDL.h>

#include <vector>

namespace engine {

// The part of the frame that drawing may touch: a union of disjoint pixel rectangles, so that
// drawing once per rectangle paints every pixel at most once.
class ClipRegion {
public:
    // The region made of one rectangle (nothing when it is empty).
    explicit ClipRegion(const SDL_Rect& whole);

    // The part of this region inside the rectangle.
    ClipRegion inside(const SDL_Rect& rect) const;
    // The part of this region outside the rectangle (each piece split into at most four).
    ClipRegion outside(const SDL_Rect& rect) const;

    const std::vector<SDL_Rect>& getRects() const { return rects_; }
    bool isEmpty() const { return rects_.empty(); }

private:
    ClipRegion() = default;
    void add(const SDL_Rect& rect);

    std::vector<SDL_Rect> rects_;
};

}  // namespace engine
