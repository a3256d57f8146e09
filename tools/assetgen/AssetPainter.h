#pragma once

#include <optional>

#include "tools/assetgen/AssetCatalog.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/InterfacePainter.h"
#include "tools/assetgen/SpritePainter.h"
#include "tools/assetgen/TextRenderer.h"

namespace assetgen {

// Turns a picture asset into its pixels: a canvas twice its size in points, drawn in its look.
// One painter serves one thread.
class AssetPainter {
public:
    static constexpr int kPixelsPerPoint = 2;

    explicit AssetPainter(const std::string& fontPath);

    // The picture, or nothing (with a log line naming the asset and its look) when the look is
    // unknown.
    std::optional<Canvas> paint(const Asset& asset);
    TextRenderer& getText() { return text_; }

private:
    TextRenderer text_;
    InterfacePainter interface_;
    SpritePainter sprites_;
};

}  // namespace assetgen
