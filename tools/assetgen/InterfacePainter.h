#pragma once

#include "tools/assetgen/AssetCatalog.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/TextRenderer.h"

namespace assetgen {

// Draws the pictures of scenes and modules: backdrops, strips, panels, buttons, icons, the
// logo, text pages, numbered pictures, figures and the small marks (arrow, dot, gauge, coin).
class InterfacePainter {
public:
    explicit InterfacePainter(TextRenderer& text) : text_(text) {}

    // Paints `asset` on a canvas of its pixel size; false when the look is not one of these.
    bool paint(const Asset& asset, Canvas& canvas);

private:
    void paintBackdrop(const Asset& asset, Canvas& canvas);
    void paintStrip(const Asset& asset, Canvas& canvas);
    void paintPanel(const Asset& asset, Canvas& canvas);
    void paintButton(const Asset& asset, Canvas& canvas);
    void paintIcon(const Asset& asset, Canvas& canvas);
    void paintLogo(const Asset& asset, Canvas& canvas);
    void paintPage(const Asset& asset, Canvas& canvas);
    void paintPicture(const Asset& asset, Canvas& canvas);
    void paintFigure(const Asset& asset, Canvas& canvas);
    void paintArrow(Canvas& canvas);
    void paintDot(const Asset& asset, Canvas& canvas);
    void paintGauge(const Asset& asset, Canvas& canvas);
    void paintCoin(Canvas& canvas);

    // The label followed by the family's numbers ("image 12"), or the label alone.
    static std::string caption(const Asset& asset);
    // A colour that is the same for every member of a family and differs between families.
    static float familyHue(const Asset& asset);

    TextRenderer& text_;
};

}  // namespace assetgen
