#pragma once

#include <map>
#include <mutex>
#include <string>

#include "tools/assetgen/Canvas.h"

namespace assetgen {

// The tile sheets of Debian's crawl-tiles-data (floor, wall, feat, main, player, gui), read
// from its dat/tiles folder on first use and shared by every painter thread.
class TileSheets {
public:
    static constexpr int kCell = 32;  // pixels of one cell of a sheet
    static constexpr const char* kDefaultFolder = "/usr/share/crawl/dat/tiles";
    static constexpr const char* kPackage = "crawl-tiles-data";

    explicit TileSheets(std::string folder);

    // True when the folder holds the sheets; otherwise logs the package to install.
    bool isInstalled() const;
    // The sheet of that name; an empty picture (logged once) when it cannot be read.
    const Canvas& sheet(const std::string& name);

private:
    std::string folder_;
    std::mutex mutex_;
    std::map<std::string, Canvas> sheets_;
};

}  // namespace assetgen
