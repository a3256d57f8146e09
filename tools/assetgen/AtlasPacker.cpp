/*
 * Places the frames on shelves, tallest first and left to right, then draws them into one texture
 * and records each rectangle under the frame's name. The shelf width comes from the total area,
 * which keeps the texture roughly square.
 */
#include "tools/assetgen/AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace assetgen {

namespace {

struct Placement {
    int x = 0;
    int y = 0;
};

std::string sizeText(int w, int h) { return "{" + std::to_string(w) + "," + std::to_string(h) + "}"; }

}  // namespace

PackedAtlas AtlasPacker::pack(const Atlas& atlas, const std::vector<Canvas>& frames) {
    // Indices are sorted instead of the frames, so `placements[i]` still belongs to `frames[i]`
    // and to `atlas.frames[i]`.
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return frames[a].getHeight() > frames[b].getHeight();
    });
    int64_t area = 0;
    int widest = 1;
    for (const auto& frame : frames) {
        area += static_cast<int64_t>(frame.getWidth() + kGap) * (frame.getHeight() + kGap);
        widest = std::max(widest, frame.getWidth());
    }
    // Four frames of 30 by 30 count as 32 by 32 with their gaps, 4096 in all, so the width is 64.
    // Two fit on a shelf, at x 0 and 32, and the texture ends up 62 by 62.
    int width = std::max(widest, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)))));

    std::vector<Placement> placements(frames.size());
    int x = 0, y = 0, shelfHeight = 0, usedWidth = 0;
    for (size_t index : order) {
        const Canvas& frame = frames[index];
        if (x > 0 && x + frame.getWidth() > width) {
            x = 0;
            y += shelfHeight + kGap;
            shelfHeight = 0;
        }
        placements[index] = {x, y};
        usedWidth = std::max(usedWidth, x + frame.getWidth());
        shelfHeight = std::max(shelfHeight, frame.getHeight());
        x += frame.getWidth() + kGap;
    }
    // An atlas without frames still gets a texture of one pixel.
    int height = std::max(1, y + shelfHeight);
    usedWidth = std::max(1, usedWidth);

    PackedAtlas packed{Canvas(usedWidth, height), {}};
    engine::ValueMap frameMap;
    for (size_t i = 0; i < frames.size(); ++i) {
        packed.texture.draw(frames[i], placements[i].x, placements[i].y);
        std::string rect = "{{" + std::to_string(placements[i].x) + "," +
                           std::to_string(placements[i].y) + "}," +
                           sizeText(frames[i].getWidth(), frames[i].getHeight()) + "}";
        frameMap[atlas.frames[i].name] = engine::ValueMap{{"frame", rect}};
    }
    engine::ValueMap metadata{{"textureFileName", atlas.textureName()},
                              {"size", sizeText(usedWidth, height)}};
    packed.plist = engine::ValueMap{{"frames", std::move(frameMap)}, {"metadata", std::move(metadata)}};
    return packed;
}

}  // namespace assetgen
