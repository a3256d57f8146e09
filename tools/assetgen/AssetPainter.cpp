#include "tools/assetgen/AssetPainter.h"

#include "engine/core/Log.h"

namespace assetgen {

AssetPainter::AssetPainter(const std::string& fontPath)
    : text_(fontPath), interface_(text_), sprites_(text_) {}

std::optional<Canvas> AssetPainter::paint(const Asset& asset) {
    Canvas canvas(asset.widthPoints * kPixelsPerPoint, asset.heightPoints * kPixelsPerPoint);
    if (interface_.paint(asset, canvas) || sprites_.paint(asset, canvas)) return canvas;
    engine::logError("bad-catalogue", asset.name + ": unknown look '" + asset.look + "'");
    return std::nullopt;
}

}  // namespace assetgen
