#pragma once

#include <map>
#include <set>
#include <string>

#include "tools/assetgen/AssetCatalog.h"

namespace assetgen {

// Finds the picture, atlas and sound numbers that the hand-written content files name (the
// "imageId" of pictures, puzzles, animations and placed objects, and "se_N.mp3" or
// "bgm_N.mp3" strings) so that the generated set grows with the content.
class ContentScanner {
public:
    // Catalogue pattern -> numbers the content uses with it.
    using Additions = std::map<std::string, std::set<int>>;

    // Reads every *.plist file of the folder, in name order. A missing folder gives nothing; a
    // malformed entry is logged with its file and key and skipped.
    static Additions scan(const std::string& contentDir);
    // Adds the numbers to the catalogue's ranges; a pattern the catalogue lacks is logged.
    static void apply(const Additions& additions, AssetCatalog& catalog);
};

}  // namespace assetgen
