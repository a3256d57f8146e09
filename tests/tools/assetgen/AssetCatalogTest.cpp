/*
 * Checks how catalogue text turns into concrete assets. The text goes through AssetCatalog::parse,
 * or readFile for a file on disk, and problems are collected for getErrors instead of stopping the
 * parse. From the resulting catalogue, expandFiles yields the stand-alone pictures and sounds,
 * while expandAtlases yields atlases that carry their own frames. extendFirstRange changes the
 * catalogue in place, so it is called before expanding. The tests feed small inline catalogues,
 * except the last one, which reads the game's real list.
 */
#include <gtest/gtest.h>

#include <set>

#include "tools/assetgen/AssetCatalog.h"

using assetgen::AssetCatalog;
using assetgen::Asset;

namespace {

// Keeps the order and any duplicates, so comparing the result with a list checks count, order and
// spelling at once.
std::vector<std::string> namesOf(const std::vector<Asset>& assets) {
    std::vector<std::string> names;
    for (const auto& asset : assets) names.push_back(asset.name);
    return names;
}

}  // namespace

// Ranges belong to placeholders from left to right, and the first one is the outer loop:
// "d_%d_%d.png 0-1 5,7" gives 0_5, 0_7, 1_5, 1_7. A range may mix spans and single values, as
// "1-2,9" does, and a name without placeholders expands to itself.
TEST(AssetCatalog, ExpandsFamiliesInOrderTheLastPlaceholderTurningFastest) {
    struct Case {
        const char* line;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"a.png 10x20 panel", {"a.png"}},
        {"b_%d.png 1-3 8x8 tile", {"b_1.png", "b_2.png", "b_3.png"}},
        {"c_%s.png off,on 4x4 button Go", {"c_off.png", "c_on.png"}},
        {"d_%d_%d.png 0-1 5,7 2x2 object", {"d_0_5.png", "d_0_7.png", "d_1_5.png", "d_1_7.png"}},
        {"e_%d.png 1-2,9 2x2 item", {"e_1.png", "e_2.png", "e_9.png"}},
        {"s_%d.mp3 1-2 music", {"s_1.mp3", "s_2.mp3"}},
    };
    for (const auto& c : cases) {
        AssetCatalog catalog = AssetCatalog::parse(c.line, "cat.txt");
        EXPECT_TRUE(catalog.getErrors().empty()) << c.line;
        EXPECT_EQ(namesOf(catalog.expandFiles()), c.names) << c.line;
    }
}

TEST(AssetCatalog, KeepsSizeLookLabelAndPlaceholderValues) {
    AssetCatalog catalog = AssetCatalog::parse("btn_%s_%d.png off,on 3 44x32 button Save it  # note\n"
                                               "se_%d.mp3 4 effect click\n",
                                               "cat.txt");
    // The button family has 2 x 1 members and the sound one, so index 1 is the "on" button and
    // index 2 the sound.
    auto assets = catalog.expandFiles();
    ASSERT_EQ(assets.size(), 3u);
    EXPECT_EQ(assets[1].name, "btn_on_3.png");
    EXPECT_EQ(assets[1].values, (std::vector<std::string>{"on", "3"}));
    // number() takes a placeholder index, not a value: placeholder 1 holds "3", while placeholder
    // 0 holds "on", which is no number and reads as 0.
    EXPECT_EQ(assets[1].number(1), 3);
    EXPECT_EQ(assets[1].number(0), 0);
    EXPECT_EQ(assets[1].widthPoints, 44);
    EXPECT_EQ(assets[1].heightPoints, 32);
    EXPECT_EQ(assets[1].look, "button");
    // The label is the rest of the line after the look, inner spaces included, without the
    // trailing # comment and the blanks before it.
    EXPECT_EQ(assets[1].label, "Save it");
    EXPECT_FALSE(assets[1].isSound());
    EXPECT_TRUE(assets[2].isSound());
    EXPECT_EQ(assets[2].label, "click");
}

TEST(AssetCatalog, AtlasFramesCarryTheAtlasNumberFirst) {
    AssetCatalog catalog = AssetCatalog::parse(
        "atlas n_%d.plist 1-2\n"
        "n_{n}_%d.png 0-1 3x3 digit\n"
        "end\n"
        "atlas one.plist\n"
        "f_%d.png 5 2x2 item\n"
        "end\n",
        "cat.txt");
    ASSERT_TRUE(catalog.getErrors().empty());
    auto atlases = catalog.expandAtlases();
    // The numbered atlas expands to n_1 and n_2, and one.plist follows as the third, in catalogue
    // order.
    ASSERT_EQ(atlases.size(), 3u);
    EXPECT_EQ(atlases[1].name, "n_2.plist");
    EXPECT_EQ(atlases[1].textureName(), "n_2.png");
    EXPECT_EQ(namesOf(atlases[1].frames), (std::vector<std::string>{"n_2_0.png", "n_2_1.png"}));
    // The atlas number that replaces {n} comes before the frame's own placeholder values, so
    // n_2_1.png holds "2" then "1". In an atlas without a number the frame's values start with its
    // own, as the next check on "5" shows.
    EXPECT_EQ(atlases[1].frames[1].values, (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(atlases[1].frames[1].atlas, "n_2.plist");
    EXPECT_EQ(atlases[2].frames[0].values, (std::vector<std::string>{"5"}));
    // Frames belong to their atlas alone; listing them here too would have them treated as
    // separate picture files.
    EXPECT_TRUE(catalog.expandFiles().empty());
}

TEST(AssetCatalog, ReportsEachBadLineWithFileAndLineAndKeepsTheRest) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"x_%d.png 10x10 panel", "cat.txt:2: x_%d.png: bad range '10x10'"},
        {"y.png panel", "cat.txt:2: y.png: a picture needs a size WxH"},
        {"z.mp3 3x3 music", "cat.txt:2: z.mp3: a sound has no size"},
        {"w.png 3x3", "cat.txt:2: w.png: the look is missing"},
        {"v.gif 3x3 panel", "cat.txt:2: v.gif: the name must end in .png or .mp3"},
        {"u_%d.png 5-1 3x3 tile", "cat.txt:2: u_%d.png: bad range '5-1'"},
        {"t_%d.png off 3x3 tile", "cat.txt:2: t_%d.png: bad range 'off'"},
        {"{n}_%d.png 1 2x2 digit", "cat.txt:2: {n}_%d.png: {n} is only allowed in an atlas"},
        {"end", "cat.txt:2: \"end\" without an atlas"},
        {"atlas nothing.txt", "cat.txt:2: atlas needs a NAME.plist"},
        {"atlas a_%d_%d.plist 1 2", "cat.txt:2: a_%d_%d.plist: an atlas name takes at most one %d and its range"},
    };
    for (const auto& c : cases) {
        AssetCatalog catalog =
            AssetCatalog::parse(std::string("good.png 2x2 panel\n") + c.line + "\nalso.png 2x2 panel\n", "cat.txt");
        // Asserted, not just expected, because the next line indexes the first error.
        ASSERT_EQ(catalog.getErrors().size(), 1u) << c.line;
        EXPECT_EQ(catalog.getErrors()[0], c.message);
        EXPECT_EQ(namesOf(catalog.expandFiles()), (std::vector<std::string>{"good.png", "also.png"})) << c.line;
    }
    // A missing "end" shows up once the text runs out, so its message names the file and the atlas
    // but no line number.
    AssetCatalog open = AssetCatalog::parse("atlas a.plist\nf.png 2x2 item\n", "cat.txt");
    ASSERT_EQ(open.getErrors().size(), 1u);
    EXPECT_EQ(open.getErrors()[0], "cat.txt: atlas a.plist has no \"end\"");
    // An unreadable file also comes back as a catalogue with one error, so callers need a single
    // check for both kinds of failure.
    EXPECT_EQ(AssetCatalog::readFile("/nonexistent/assets.txt").getErrors(),
              (std::vector<std::string>{"/nonexistent/assets.txt: cannot be read"}));
}

TEST(AssetCatalog, ExtendsTheFirstRangeOfAFamilyOrANumberedAtlas) {
    AssetCatalog catalog = AssetCatalog::parse(
        "b_%d_%d.png 1-3 1 8x8 tile\n"
        "atlas n_%d.plist 1\n"
        "n_{n}_%d.png 0 3x3 digit\n"
        "end\n",
        "cat.txt");
    // Entries are looked up by their name pattern as written in the catalogue. The 3 is already
    // covered by 1-3 and is not repeated, so the first range becomes 1, 2, 3, 7, while the second
    // placeholder keeps its 1.
    EXPECT_TRUE(catalog.extendFirstRange("b_%d_%d.png", {3, 7}));
    EXPECT_TRUE(catalog.extendFirstRange("n_%d.plist", {5}));
    EXPECT_FALSE(catalog.extendFirstRange("missing_%d.png", {1}));
    EXPECT_EQ(namesOf(catalog.expandFiles()),
              (std::vector<std::string>{"b_1_1.png", "b_2_1.png", "b_3_1.png", "b_7_1.png"}));
    auto atlases = catalog.expandAtlases();
    ASSERT_EQ(atlases.size(), 2u);
    EXPECT_EQ(atlases[1].frames[0].name, "n_5_0.png");
}

TEST(AssetCatalog, TheGamesListParsesAndNamesEveryAssetOnce) {
    AssetCatalog catalog = AssetCatalog::readFile(ASSETGEN_CATALOG);
    EXPECT_EQ(catalog.getErrors(), std::vector<std::string>{});
    std::set<std::string> seen;
    // Files, atlas lists, textures and frames share one set, so a frame that has the same name as
    // a stand-alone picture fails as well.
    auto note = [&](const std::string& name) { EXPECT_TRUE(seen.insert(name).second) << name << " twice"; };
    for (const auto& asset : catalog.expandFiles()) note(asset.name);
    for (const auto& atlas : catalog.expandAtlases()) {
        note(atlas.name);
        note(atlas.textureName());
        for (const auto& frame : atlas.frames) note(frame.name);
    }
    // Keeps the test from passing on a catalogue that expands to little or nothing.
    EXPECT_GT(seen.size(), 2000u);
}
