/*
 * Compares what the build generated with what the catalogue promises. The fixture loads the
 * catalogue and a GeneratedSet of the resource folder once, and its tests walk the expanded assets
 * and look each one up. MediaProbe reads sizes and lengths from the files themselves, so pictures,
 * atlas textures and sounds are measured and not merely found by name. A separate test checks that
 * MediaProbe turns down files of the wrong kind, since the other tests rely on its empty result.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GeneratedSet.h"
#include "MediaProbe.h"
#include "engine/core/Geometry.h"
#include "engine/core/Plist.h"
#include "tools/assetgen/AssetCatalog.h"

using assetgen::AssetCatalog;

namespace {

std::string resource(const std::string& name) { return std::string(KELVARO_RESOURCE_DIR) + "/" + name; }

// The catalogue and what the build generated from it, read once for all tests.
class BuildResources : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The objects are shared between the tests, so a
    // test must not change them.
    static void SetUpTestSuite() {
        catalog_ = new AssetCatalog(AssetCatalog::readFile(ASSETGEN_CATALOG));
        set_ = new GeneratedSet(KELVARO_RESOURCE_DIR);
    }
    static void TearDownTestSuite() {
        delete catalog_;
        delete set_;
    }
    static AssetCatalog* catalog_;
    static GeneratedSet* set_;
};

AssetCatalog* BuildResources::catalog_ = nullptr;
GeneratedSet* BuildResources::set_ = nullptr;

// Touching the border is allowed, but a rectangle without width or height is refused, which would
// otherwise pass as being inside.
bool inside(const engine::Rect& inner, const engine::Size& outer) {
    return inner.getMinX() >= 0 && inner.getMinY() >= 0 && inner.getMaxX() <= outer.width &&
           inner.getMaxY() <= outer.height && inner.size.width > 0 && inner.size.height > 0;
}

// The comparisons are strict, so frames that share just an edge do not count as overlapping.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

}  // namespace

TEST_F(BuildResources, EveryListedNameIsGenerated) {
    for (const auto& asset : catalog_->expandFiles())
        EXPECT_TRUE(set_->getFiles().count(asset.name)) << asset.name;
    for (const auto& atlas : catalog_->expandAtlases()) {
        EXPECT_TRUE(set_->getFiles().count(atlas.name)) << atlas.name;
        EXPECT_TRUE(set_->getFiles().count(atlas.textureName())) << atlas.textureName();
        for (const auto& frame : atlas.frames) {
            auto found = set_->getFrames().find(frame.name);
            // Stops the test here, because the next line dereferences the iterator.
            ASSERT_NE(found, set_->getFrames().end()) << frame.name;
            EXPECT_EQ(found->second, atlas.name) << frame.name;
        }
    }
}

TEST_F(BuildResources, PicturesHaveTwiceTheirPointSizeInPixels) {
    for (const auto& asset : catalog_->expandFiles()) {
        if (asset.isSound()) continue;
        auto size = MediaProbe::pngSize(resource(asset.name));
        ASSERT_TRUE(size) << asset.name << " is not a PNG";
        // Catalogue sizes are in points and files hold two pixels per point: a 44x32 button must
        // be 88x64 pixels.
        EXPECT_EQ(size->width, asset.widthPoints * 2) << asset.name;
        EXPECT_EQ(size->height, asset.heightPoints * 2) << asset.name;
    }
}

TEST_F(BuildResources, AtlasFramesLieInsideTheirTextureApartFromEachOther) {
    for (const auto& atlas : catalog_->expandAtlases()) {
        engine::Value plist = engine::Plist::readFile(resource(atlas.name));
        EXPECT_EQ(plist["metadata"]["textureFileName"].asString(), atlas.textureName());
        auto texture = MediaProbe::pngSize(resource(atlas.textureName()));
        ASSERT_TRUE(texture) << atlas.textureName();
        engine::Size size = engine::sizeFromString(plist["metadata"]["size"].asString());
        // The size written in the property list must agree with the real PNG, as the frames below
        // are checked against the written one.
        EXPECT_EQ(size, engine::Size(texture->width, texture->height)) << atlas.name;
        std::vector<engine::Rect> rects;
        for (const auto& frame : atlas.frames) {
            const engine::Value& entry = plist["frames"][frame.name];
            engine::Rect rect = engine::rectFromString(entry["frame"].asString());
            EXPECT_EQ(entry.asValueMap().size(), 1u) << frame.name << ": only \"frame\" is written";
            EXPECT_TRUE(inside(rect, size)) << frame.name;
            EXPECT_EQ(rect.size, engine::Size(frame.widthPoints * 2, frame.heightPoints * 2)) << frame.name;
            rects.push_back(rect);
        }
        // Together with the lookups above, an equal count means that the list holds no frames
        // unknown to the catalogue.
        EXPECT_EQ(plist["frames"].asValueMap().size(), atlas.frames.size()) << atlas.name;
        // Sorting by the lower y edge lets the inner loop stop at the first rectangle that starts
        // at or beyond the end of rectangle i, because the later ones start no earlier. With y
        // spans 0-10, 5-15 and 12-20, the first is compared with the second and not with the
        // third. The indices in a failure message follow this sorted order, not the catalogue's.
        std::sort(rects.begin(), rects.end(), [](auto& a, auto& b) { return a.getMinY() < b.getMinY(); });
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size() && rects[j].getMinY() < rects[i].getMaxY(); ++j)
                EXPECT_FALSE(overlap(rects[i], rects[j])) << atlas.name << " frames " << i << " and " << j;
    }
}

TEST_F(BuildResources, SoundsAreMp3StreamsOfTheirLength) {
    for (const auto& asset : catalog_->expandFiles()) {
        if (!asset.isSound()) continue;
        auto seconds = MediaProbe::mp3Seconds(resource(asset.name));
        ASSERT_TRUE(seconds) << asset.name << " is not an MP3 stream";
        // The look decides the allowed length: music runs 30 to 60 seconds, any other sound 0.1 to
        // 0.5.
        if (asset.look == "music") {
            EXPECT_GE(*seconds, 30.0) << asset.name;
            EXPECT_LE(*seconds, 60.0) << asset.name;
        } else {
            EXPECT_GE(*seconds, 0.1) << asset.name;
            EXPECT_LE(*seconds, 0.5) << asset.name;
        }
    }
}

TEST(MediaProbe, RefusesFilesOfAnotherKind) {
    std::string plist = resource("slot_images.plist");
    EXPECT_FALSE(MediaProbe::pngSize(plist));
    EXPECT_FALSE(MediaProbe::mp3Seconds(plist));
    // A PNG is tried as well as a text file, so binary data alone is not enough to pass for MP3.
    EXPECT_FALSE(MediaProbe::mp3Seconds(resource("slot_images.png")));
    EXPECT_FALSE(MediaProbe::pngSize("/nonexistent.png"));
}
