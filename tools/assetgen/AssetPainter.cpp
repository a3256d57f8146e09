/*
 * Chooses who draws an asset: the art painter for a usable recipe, otherwise the first of the
 * interface and sprite painters that accepts its look.
 */
#include "tools/assetgen/AssetPainter.h"

#include "engine/core/Log.h"

namespace assetgen {

AssetPainter::AssetPainter(const PaintSources& sources)
    : art_(sources.art), text_(sources.font, sources.fallbackFont), interface_(text_), sprites_(text_) {
    // Without tile sheets there is no art painter, and even assets with a recipe get their plain
    // look.
    if (sources.sheets) artPainter_.emplace(*sources.sheets, text_);
}

std::optional<Canvas> AssetPainter::paint(const Asset& asset) {
    Canvas canvas(asset.widthPoints * kPixelsPerPoint, asset.heightPoints * kPixelsPerPoint);
    const ArtRecipe* recipe = art_ ? art_->find(asset.name) : nullptr;
    if (recipe && !recipe->later && artPainter_) {
        if (artPainter_->paint(*recipe, canvas)) return canvas;
        // A recipe that fails does not fall back to the plain look.
        return std::nullopt;
    }
    if (interface_.paint(asset, canvas) || sprites_.paint(asset, canvas)) return canvas;
    engine::logError("bad-catalogue", asset.name + ": unknown look '" + asset.look + "'");
    return std::nullopt;
}

}  // namespace assetgen
