// assetgen: writes the game's placeholder pictures, atlases and sounds.
//
//   assetgen --out DIR [--catalog FILE] [--content DIR] [--font FILE] [--jobs N]
//   assetgen --sheet FILE.png [--catalog FILE] [--font FILE]

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "tools/assetgen/AssetGenerator.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/ContentScanner.h"

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

int usage() {
    std::fprintf(stderr,
                 "usage: assetgen --out DIR [--catalog FILE] [--content DIR] [--font FILE] [--jobs N]\n"
                 "       assetgen --sheet FILE.png [--catalog FILE] [--font FILE]\n");
    return 2;
}

int generate(const std::map<std::string, std::string>& options) {
    std::string catalogPath = options.count("--catalog") ? options.at("--catalog") : ASSETGEN_CATALOG;
    std::string fontPath = options.count("--font") ? options.at("--font") : kDefaultFont;
    assetgen::AssetCatalog catalog = assetgen::AssetCatalog::readFile(catalogPath);
    for (const auto& problem : catalog.getErrors()) engine::logError("bad-catalogue", problem);
    bool ok = catalog.getErrors().empty();
    if (options.count("--content"))
        assetgen::ContentScanner::apply(assetgen::ContentScanner::scan(options.at("--content")), catalog);

    assetgen::AssetPainter probe(fontPath);
    if (!probe.getText().isUsable()) return 1;

    if (options.count("--sheet")) {
        assetgen::Canvas sheet = assetgen::ContactSheet::compose(
            catalog, probe, assetgen::ContactSheet::defaultSections());
        ok = sheet.savePng(options.at("--sheet")) && ok;
    }
    if (options.count("--out")) {
        int threads = options.count("--jobs") ? std::atoi(options.at("--jobs").c_str())
                                              : static_cast<int>(std::thread::hardware_concurrency());
        assetgen::AssetGenerator generator(std::move(catalog), options.at("--out"), fontPath, threads);
        ok = generator.run() && ok;
        engine::logInfo("assetgen: " + std::to_string(generator.getWrittenCount()) + " files in " +
                        options.at("--out"));
    }
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options;
    for (int i = 1; i < argc; ++i) {
        std::string key = argv[i];
        if (key.rfind("--", 0) != 0 || i + 1 >= argc) return usage();
        options[key] = argv[++i];
    }
    for (const auto& [key, value] : options)
        if (key != "--out" && key != "--catalog" && key != "--content" && key != "--font" &&
            key != "--jobs" && key != "--sheet")
            return usage();
    if (!options.count("--out") && !options.count("--sheet")) return usage();

    if (TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "assetgen: SDL_ttf or SDL_image cannot start: %s\n", SDL_GetError());
        return 1;
    }
    int status = generate(options);
    IMG_Quit();
    TTF_Quit();
    return status;
}
