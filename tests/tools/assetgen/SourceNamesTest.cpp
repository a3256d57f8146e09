/*
 * Checks that the asset names quoted in C++ sources have an asset behind them. The scanner lists
 * the names, and unprovided() compares them with the generated set, the content folder and the
 * catalogue's patterns, returning a readable line for each name left over. One test covers the
 * scanner alone, one proves on made-up sources that a gap is reported, and the last applies the
 * check to the game's own sources.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GeneratedSet.h"
#include "SourceNameScanner.h"
#include "TempDir.h"
#include "tools/assetgen/AssetCatalog.h"

namespace {

// The names of `found` that neither the generated set nor the content folder provides. A
// printf pattern is provided when the catalogue lists that very family (its whole range is
// then generated) or some generated or content file fits it.
std::vector<std::string> unprovided(const std::vector<SourceNameScanner::Found>& found,
                                    const std::string& resourceDir, const std::string& contentDir) {
    GeneratedSet generated(resourceDir);
    GeneratedSet content(contentDir);
    std::vector<std::string> patterns;
    auto catalog = assetgen::AssetCatalog::readFile(ASSETGEN_CATALOG);
    for (const auto& asset : catalog.expandFiles()) patterns.push_back(asset.pattern);
    for (const auto& atlas : catalog.expandAtlases())
        for (const auto& frame : atlas.frames) patterns.push_back(frame.pattern);

    std::vector<std::string> missing;
    for (const auto& f : found) {
        bool provided = generated.contains(f.name) || content.contains(f.name);
        // Only names with a placeholder get the looser comparison; a plain name must exist exactly
        // as written. The catalogue is tried first, then the files that fit the pattern.
        if (!provided && f.name.find('%') != std::string::npos)
            provided = std::find(patterns.begin(), patterns.end(), f.name) != patterns.end() ||
                       generated.hasMatchFor(f.name) || content.hasMatchFor(f.name);
        if (!provided)
            missing.push_back(std::filesystem::path(f.file).filename().string() + ":" + std::to_string(f.line) +
                              ": \"" + f.name + "\"");
    }
    return missing;
}

}  // namespace

TEST(SourceNameScanner, TakesWholeAssetNamesOnly) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    // The fragments "object_" and "_1.png" give nothing, since the full name is only put together
    // at run time. In the log text the name is just part of a longer literal.
    const Case cases[] = {
        {R"(sprite("title_bg.png");)", {"title_bg.png"}},
        {R"(format("field_%d.png", n); load("a.mp3", "b.plist");)", {"field_%d.png", "a.mp3", "b.plist"}},
        {R"(std::string("object_") + id + "_1.png")", {}},
        {R"(name + ".mp3"; "%s_%d.plist";)", {"%s_%d.plist"}},
        {R"(font("fonts/MisakiGothic.ttf"); log("wrote title_bg.png");)", {}},
        {R"(x = "it's \"quoted.png\"";)", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(SourceNameScanner::namesIn(c.text), c.names) << c.text;
}

TEST(SourceNames, ANameWithoutItsAssetIsReported) {
    TempDir sources;
    sources.write("scenes/Title.cpp",
                  "auto a = \"title_bg.png\";\n"
                  "auto b = \"field_%d.png\";\n"
                  "auto c = \"no_such_picture.png\";\n"
                  "auto d = \"item_%d.png\";\n");
    sources.write("hud/Bar.h", "auto e = \"se_%d.mp3\"; auto f = \"bgm_77.mp3\";\n");
    auto found = SourceNameScanner::scan(sources.path());
    // Four names from Title.cpp and two from Bar.h, whether or not an asset exists for them.
    ASSERT_EQ(found.size(), 6u);
    // Bar.h comes first because the scan sorts by path and "hud" precedes "scenes". The two
    // patterns "field_%d.png" and "item_%d.png" must count as provided.
    EXPECT_EQ(unprovided(found, KELVARO_RESOURCE_DIR, KELVARO_SOURCE_DIR "/content"),
              (std::vector<std::string>{"Bar.h:1: \"bgm_77.mp3\"", "Title.cpp:3: \"no_such_picture.png\""}));
}

TEST(SourceNames, EveryNameInTheGamesSourcesIsProvided) {
    auto found = SourceNameScanner::scan(KELVARO_SOURCE_DIR "/game");
    EXPECT_EQ(unprovided(found, KELVARO_RESOURCE_DIR, KELVARO_SOURCE_DIR "/content"), std::vector<std::string>{});
}
