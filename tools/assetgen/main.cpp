// assetgen: writes the game's pictures, atlases and sounds.
//
//   assetgen --out DIR [--catalog FILE] [--art DIR] [--tiles DIR] [--content DIR] [--font FILE]
//            [--fallback-font FILE] [--jobs N]
//   assetgen --sheet FILE.png [same options]

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/ContentScanner.h"

namespace {

// Returns 2, so a caller can tell a wrong command line from a run that failed, which ends with 1.
int usage() {
    std::fprintf(stderr,
                 "usage: assetgen --out DIR [--catalog FILE] [--art DIR] [--tiles DIR] [--content DIR]\n"
                 "                [--font FILE] [--fallback-font FILE] [--jobs N]\n"
                 "       assetgen --sheet FILE.png [same options]\n");
    return 2;
}

// Falls back only when the key is absent; an option given as an empty text comes back empty.
std::string option(const std::map<std::string, std::string>& options, const std::string& key,
                   const std::string& fallback) {
    auto found = options.find(key);
    return found == options.end() ? fallback : found->second;
}

int generate(const std::map<std::string, std::string>& options) {
    assetgen::AssetCatalog catalog = assetgen::AssetCatalog::readFile(option(options, "--catalog", ASSETGEN_CATALOG));
    for (const auto& problem : catalog.getErrors()) engine::logError("bad-catalogue", problem);
    // Errors in the catalogue do not stop the run: they are logged, the rest is still made, and
    // `ok` turns the exit status into 1 at the end.
    bool ok = catalog.getErrors().empty();
    if (options.count("--content"))
        assetgen::ContentScanner::apply(assetgen::ContentScanner::scan(options.at("--content")), catalog);

    assetgen::ArtTable art = assetgen::ArtTable::readFolder(option(options, "--art", ASSETGEN_ART));
    for (const auto& problem : art.getErrors()) engine::logError("bad-catalogue", problem);
    ok = art.getErrors().empty() && ok;
    assetgen::TileSheets sheets(option(options, "--tiles", assetgen::TileSheets::kDefaultFolder));
    if (!sheets.isInstalled()) return 1;

    // Holds plain pointers to `art` and `sheets`, so both must outlive the painter and the
    // generator that get these sources.
    assetgen::PaintSources sources;
    sources.font = option(options, "--font", sources.font);
    sources.fallbackFont = option(options, "--fallback-font", sources.fallbackFont);
    sources.art = &art;
    sources.sheets = &sheets;
    // Built before any output so that an unusable font ends the run early; the contact sheet is
    // then drawn with the same painter.
    assetgen::AssetPainter probe(sources);
    if (!probe.getText().isUsable()) return 1;

    // The sheet has to come before the files, because the generator below takes the catalogue by
    // move.
    if (options.count("--sheet")) {
        assetgen::Canvas sheet = assetgen::ContactSheet::compose(
            catalog, probe, assetgen::ContactSheet::defaultSections());
        // The save stands left of `&&` so that it runs even when an earlier step has already
        // cleared `ok`.
        ok = sheet.savePng(options.at("--sheet")) && ok;
    }
    if (options.count("--out")) {
        // Both sources can give 0: atoi for text that is no number, hardware_concurrency when the
        // count is unknown.
        int threads = options.count("--jobs") ? std::atoi(options.at("--jobs").c_str())
                                              : static_cast<int>(std::thread::hardware_concurrency());
        assetgen::AssetGenerator generator(std::move(catalog), options.at("--out"), sources, threads);
        ok = generator.run() && ok;
        engine::logInfo("assetgen: " + std::to_string(generator.getWrittenCount()) + " files in " +
                        options.at("--out"));
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    static const std::set<std::string> known = {"--out",  "--catalog", "--art",           "--tiles", "--content",
                                                "--font", "--jobs",    "--fallback-font", "--sheet"};
    std::map<std::string, std::string> options;
    for (int i = 1; i < argc; ++i) {
        std::string key = argv[i];
        // Options come in pairs, so a known key in last place has no value and is refused. A
        // repeated key keeps its last value.
        if (!known.count(key) || i + 1 >= argc) return usage();
        options[key] = argv[++i];
    }
    if (!options.count("--out") && !options.count("--sheet")) return usage();

    // IMG_Init returns the formats it has ready as bits, so the PNG bit is tested, while TTF_Init
    // reports success as 0.
    if (TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "assetgen: SDL_ttf or SDL_image cannot start: %s\n", SDL_GetError());
        return 1;
    }
    // The fonts and pictures held by locals of generate are released when it returns, before the
    // two libraries shut down.
    int status = generate(options);
    IMG_Quit();
    TTF_Quit();
    return status;
}
