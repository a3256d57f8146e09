#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/AssetCatalog.h"
#include "tools/assetgen/AssetPainter.h"

namespace assetgen {

// Writes the whole resource set of a catalogue into a folder: every picture file, every atlas
// (texture and property list) and every sound, on several threads. The bytes written depend
// only on the catalogue and the paint sources, never on the order in which the threads finish.
class AssetGenerator {
public:
    AssetGenerator(AssetCatalog catalog, std::string outputDir, PaintSources sources, int threads);

    // Makes everything; false when anything could not be made (each failure is logged, and
    // everything else is still written).
    bool run();
    // Number of files written by the last run.
    int getWrittenCount() const { return written_; }

private:
    using Job = std::function<bool(AssetPainter&)>;

    bool makePicture(const Asset& asset, AssetPainter& painter);
    bool makeAtlas(const Atlas& atlas, AssetPainter& painter);
    bool makeSound(const Asset& asset);
    bool writeFile(const std::string& name, const void* data, size_t size);
    std::string pathOf(const std::string& name) const;

    AssetCatalog catalog_;
    std::string outputDir_;
    PaintSources sources_;
    int threads_;
    std::atomic<int> written_{0};
};

}  // namespace assetgen
