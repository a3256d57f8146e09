#pragma once

#include <optional>
#include <string>

#include "tools/assetgen/ArtPainter.h"
#include "tools/assetgen/ArtTable.h"
#include "tools/assetgen/AssetCatalog.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/InterfacePainter.h"
#include "tools/assetgen/SpritePainter.h"
#include "tools/assetgen/TextRenderer.h"
#include "tools/assetgen/TileSheets.h"

namespace assetgen {

// What the painters draw with: the two pixel fonts, the art table and the tile sheets.
struct PaintSources {
    static constexpr const char* kMainFont = "/usr/share/fonts/truetype/misaki/misaki_gothic.ttf";
    static constexpr const char* kFallbackFont = "/usr/share/fonts/opentype/unifont/unifont.otf";

    std::string font = kMainFont;
    std::string fallbackFont = kFallbackFont;
    const ArtTable* art = nullptr;  // no table: every picture keeps its plain look
    TileSheets* sheets = nullptr;
};

// Turns a picture asset into its pixels: a canvas twice its size in points, drawn by its recipe
// in the art table, or in its plain look when the table has none (or marks it "later").
// One painter serves one thread.
class AssetPainter {
public:
    static constexpr int kPixelsPerPoint = 2;

    explicit AssetPainter(const PaintSources& sources);

    // The picture, or nothing (with a log line naming the asset) when its recipe or look is bad.
    std::optional<Canvas> paint(const Asset& asset);
    TextRenderer& getText() { return text_; }

private:
    const ArtTable* art_;
    TextRenderer text_;
    InterfacePainter interface_;
    SpritePainter sprites_;
    std::optional<ArtPainter> artPainter_;
};

}  // namespace assetgen
