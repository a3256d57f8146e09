#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/AssetCatalog.h"
#include "tools/assetgen/AssetPainter.h"
#include "tools/assetgen/Canvas.h"

namespace assetgen {

// A picture of a sample of the generated art, section by section (backdrops scaled down,
// panels, buttons in both looks, persons in four directions and three poses, objects, items,
// tiles, digits, slot marks, puzzle parts), for a person to check the set at a glance.
class ContactSheet {
public:
    // One section: its title, the names it shows and their scale in percent of their pixels.
    struct Section {
        std::string title;
        std::vector<std::string> names;
        int percent = 100;
    };

    // The sections of the sheet; names the catalogue lacks are skipped.
    static std::vector<Section> defaultSections();
    // Paints the sheet from the catalogue's assets.
    static Canvas compose(const AssetCatalog& catalog, AssetPainter& painter,
                          const std::vector<Section>& sections);
};

}  // namespace assetgen
