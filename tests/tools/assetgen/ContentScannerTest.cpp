/*
 * Checks how asset numbers found in game content widen the catalogue. The fixture writes small
 * property lists into a temporary folder and collects log warnings. ContentScanner::scan turns
 * that folder into a map from name pattern to numbers, and ContentScanner::apply adds those
 * numbers to an AssetCatalog, whose expansion then names the extra assets. The warnings are part
 * of the result, since a malformed entry is reported through the log and not through the returned
 * map.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "tools/assetgen/AssetCatalog.h"
#include "tools/assetgen/ContentScanner.h"

using assetgen::ContentScanner;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// A content folder that names pictures, puzzles, animations, objects and sounds beyond the
// catalogue's ranges, with one malformed entry.
class ContentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        write("object_1.plist", ValueVector{ValueMap{{"imageId", 77}, {"type", 2}},
                                            ValueMap{{"imageId", 120}, {"type", 1}},
                                            ValueMap{{"imageId", "x"}, {"type", 1}}});
        write("accessible_image_3.plist", ValueVector{ValueMap{{"imageId", 150}}, ValueMap{{"imageId", -1}}});
        write("accessible_image_item.plist", ValueVector{ValueMap{{"imageId", "151"}}});
        write("gimic_code_break_2.plist", ValueVector{ValueMap{{"imageId", 30}, {"SE", "se_44.mp3"}}});
        write("animation_image_1.plist", ValueVector{ValueMap{{"imageId", 25}}});
        write("message_1.plist", ValueMap{{"1", ValueVector{Value("bgm_33.mp3")}}});
        write("floor_1.plist", ValueMap{{"imageId", 999}});
        // The sink captures this fixture, so it has to be removed in TearDown before the fixture
        // is destroyed. It keeps messages of level Warning and above.
        sink_ = engine::Log::addSink([this](const engine::LogEntry& entry) {
            if (entry.level >= engine::LogLevel::Warning) warnings_.push_back(entry.message);
        });
    }
    void TearDown() override { engine::Log::removeSink(sink_); }

    void write(const std::string& name, const Value& root) { dir_.write(name, engine::Plist::toXml(root)); }

    TempDir dir_;
    int sink_ = 0;
    std::vector<std::string> warnings_;
};

}  // namespace

TEST_F(ContentFolder, FindsTheNumbersEachKindOfFileNames) {
    ContentScanner::Additions additions = ContentScanner::scan(dir_.path());
    // The file name and the entry together choose the pattern: an object of type 2 goes to the
    // three-number family and one of type 1 to the two-number family, while a gimic number feeds
    // both a picture and an atlas. The text "151" counts as a number, -1 is skipped without a
    // warning, and the imageId in floor_1.plist adds nothing. Sound names are picked up from
    // values, even inside nested arrays.
    ContentScanner::Additions expected = {
        {"object_%d_%d_%d.png", {77}},
        {"object_%d_%d.png", {120}},
        {"image_%d.png", {150, 151}},
        {"gimic_%d.png", {30}},
        {"gimic_images_%d.plist", {30}},
        {"animation_images_%d.plist", {25}},
        {"se_%d.mp3", {44}},
        {"bgm_%d.mp3", {33}},
    };
    EXPECT_EQ(additions, expected);
    ASSERT_EQ(warnings_.size(), 1u);
    // Entries are counted from 0, so entry 2 is the third one, whose imageId is "x".
    EXPECT_NE(warnings_[0].find("object_1.plist: entry 2: key imageId"), std::string::npos) << warnings_[0];
}

TEST_F(ContentFolder, GrowsTheGamesCatalogue) {
    assetgen::AssetCatalog catalog = assetgen::AssetCatalog::readFile(ASSETGEN_CATALOG);
    // Scanned numbers extend the first placeholder, and the others keep the catalogue's ranges: 77
    // leads to object_77_4_3.png. Frames such as gimic_30_1_off.png come along because their atlas
    // gained the number 30.
    ContentScanner::apply(ContentScanner::scan(dir_.path()), catalog);
    std::vector<std::string> names;
    for (const auto& asset : catalog.expandFiles()) names.push_back(asset.name);
    for (const auto& atlas : catalog.expandAtlases()) {
        names.push_back(atlas.name);
        for (const auto& frame : atlas.frames) names.push_back(frame.name);
    }
    for (const char* name : {"image_150.png", "image_151.png", "gimic_30.png", "gimic_images_30.plist",
                             "gimic_30_1_off.png", "animation_images_25.plist", "animation_25_1.png",
                             "object_77_4_3.png", "object_120_8.png", "se_44.mp3", "bgm_33.mp3"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    EXPECT_EQ(warnings_.size(), 1u) << "only the malformed entry is reported";
}

TEST(ContentScanner, AMissingFolderAddsNothing) {
    // A folder that does not exist gives an empty map, so applying the result would leave a
    // catalogue as it was.
    EXPECT_TRUE(ContentScanner::scan("/nonexistent/content").empty());
}
