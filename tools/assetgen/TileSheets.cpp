/*
 * Finds tile sheets as PNG files in one folder and keeps each loaded picture in a map under its
 * name, so that a file is read once however many threads ask for it.
 */
#include "tools/assetgen/TileSheets.h"

#include <filesystem>

#include "engine/core/Log.h"

namespace assetgen {

TileSheets::TileSheets(std::string folder) : folder_(std::move(folder)) {}

bool TileSheets::isInstalled() const {
    std::error_code error;
    if (std::filesystem::is_regular_file(std::filesystem::path(folder_) / "feat.png", error))
        return true;
    engine::logError("missing-file", folder_ + ": the tile sheets are missing: install the Debian package " +
                                         std::string(kPackage) + " (scripts/setup does)");
    return false;
}

// The returned reference outlives the lock: map entries do not move on insertion and none is
// erased. A failed load is stored as well, so it is not tried again.
const Canvas& TileSheets::sheet(const std::string& name) {
    std::lock_guard lock(mutex_);
    auto found = sheets_.find(name);
    if (found == sheets_.end())
        found = sheets_.emplace(name, Canvas::loadPng((std::filesystem::path(folder_) / (name + ".png")).string())).first;
    return found->second;
}

}  // namespace assetgen
