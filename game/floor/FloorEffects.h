#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/Color.h"

namespace engine {
class Node;
}  // namespace engine

namespace Qv {

// The numbered floor effects of the scripts, drawn on the floor layer they are made for: fading
// colour layers, a sprite flying away, statues flashing on cells. Every effect starts at once;
// nothing waits for it.
class FloorEffects {
public:
    // Tag of the colour layer of whiteOut.
    static constexpr int tagWhiteOutLayer = 2;

    explicit FloorEffects(engine::Node& floor) : floor(floor) {}

    // A white layer over a grid of `gridSize` cells whose top-left corner is at `topLeft`,
    // fading in over 3 s at z-order 1000; it stays.
    void whiteOutGrid(engine::Point topLeft, engine::Size gridSize) const;
    // A statue flashes three frames twice at each of the points (bottom-left corners of cells),
    // then vanishes; the statues are no placed objects.
    void flashStatues(const std::vector<engine::Point>& cells) const;
    // The sprite moves up by the height of the visible area in 2 s, eased in.
    void flyAway(engine::Node& sprite) const;
    // Fades the dark-red layer tagged tagWhiteOutLayer in over 1 s, creating it the first time.
    void whiteOut() const;
    // Fades the layer of whiteOut out over 2 s, when it exists.
    void whiteOutResume() const;
    // Fades a black layer to opacity 192 over 1 s at the given z-order; it stays.
    void blackOut(int zOrder) const;

private:
    // A colour layer added at `zOrder` (and `tag`) that fades from transparent to `opacity`.
    void addFadingLayer(engine::Color3B color, engine::Vec2 anchor, engine::Point position, engine::Size size,
                        int zOrder, int tag, float seconds, uint8_t opacity) const;

    engine::Node& floor;
};

}  // namespace Qv
