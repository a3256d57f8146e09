/*
 * Paints catalogue assets by name and compares the resulting pixels: frames must differ, pressed
 * buttons must be darker than released ones, and walls darker than floors. The suite loads the
 * catalogue, the art and the tile sheets once into static tables. Each fixture test then gets a
 * fresh fixture whose painter is given those tables. Tests that name an asset go through paint(),
 * which turns an unlisted or unpaintable name into a test failure. The tile band test needs none
 * of this and runs without the fixture.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <map>

#include "tools/assetgen/AssetCatalog.h"
#include "tools/assetgen/AssetPainter.h"
#include "tools/assetgen/SpritePainter.h"

using assetgen::AssetPainter;
using assetgen::Asset;
using assetgen::Canvas;

namespace {


// Paints assets of the game's catalogue by name, with the real font.
class Painting : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tables are shared and the tests must
    // leave them unchanged. If the font library does not start, the assertion returns before any
    // table is made and the pointers stay null.
    static void SetUpTestSuite() {
        ASSERT_EQ(TTF_Init(), 0);
        auto catalog = assetgen::AssetCatalog::readFile(ASSETGEN_CATALOG);
        art_ = new assetgen::ArtTable(assetgen::ArtTable::readFolder(ASSETGEN_ART));
        sheets_ = new assetgen::TileSheets(assetgen::TileSheets::kDefaultFolder);
        assets_ = new std::map<std::string, Asset>();
        // emplace keeps the first entry of a name, so a single file wins over an atlas frame of
        // the same name.
        for (auto& asset : catalog.expandFiles()) assets_->emplace(asset.name, asset);
        for (auto& atlas : catalog.expandAtlases())
            for (auto& frame : atlas.frames) assets_->emplace(frame.name, frame);
    }
    static void TearDownTestSuite() {
        delete assets_;
        delete art_;
        delete sheets_;
        TTF_Quit();
    }

    // Failures are recorded without stopping the test, since gtest's fatal assertions cannot be
    // used in a function that returns a value. The 1 x 1 canvas only lets the caller carry on.
    Canvas paint(const std::string& name) {
        auto found = assets_->find(name);
        if (found == assets_->end()) {
            ADD_FAILURE() << name << " is not listed";
            return Canvas(1, 1);
        }
        auto canvas = painter_.paint(found->second);
        if (!canvas) {
            ADD_FAILURE() << name << " cannot be painted";
            return Canvas(1, 1);
        }
        return std::move(*canvas);
    }

    // Mean brightness of the opaque parts, 0 to 255.
    static double brightness(const Canvas& canvas) {
        double sum = 0, weight = 0;
        for (int y = 0; y < canvas.getHeight(); ++y)
            for (int x = 0; x < canvas.getWidth(); ++x) {
                auto c = canvas.pixel(x, y);
                // Weighted by alpha, so a faint pixel counts less and a clear one not at all. One
                // opaque white pixel and one black pixel of alpha 85 give 255 * 255 / (255 + 85) =
                // 191.25.
                sum += (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) * c.a;
                weight += c.a;
            }
        // A canvas without any opaque part has weight 0 and counts as black instead of dividing by
        // zero.
        return weight > 0 ? sum / weight : 0;
    }

    static assetgen::PaintSources sources() {
        assetgen::PaintSources sources;
        sources.art = art_;
        sources.sheets = sheets_;
        return sources;
    }

    static std::map<std::string, Asset>* assets_;
    static assetgen::ArtTable* art_;
    static assetgen::TileSheets* sheets_;
    // Built with each fixture, after SetUpTestSuite has filled the tables, and destroyed before
    // TearDownTestSuite deletes them.
    AssetPainter painter_{sources()};
};

std::map<std::string, Asset>* Painting::assets_ = nullptr;
assetgen::ArtTable* Painting::art_ = nullptr;
assetgen::TileSheets* Painting::sheets_ = nullptr;

}  // namespace

TEST_F(Painting, APersonLooksDifferentInEachDirectionAndPose) {
    for (int image : {0, 15, 90}) {
        std::vector<std::pair<std::string, Canvas>> frames;
        for (int direction = 1; direction <= 4; ++direction)
            for (int pose = 1; pose <= 3; ++pose) {
                std::string name = "object_" + std::to_string(image) + "_" + std::to_string(direction) + "_" +
                                   std::to_string(pose) + ".png";
                frames.emplace_back(name, paint(name));
            }
        // Compares each pair once: 12 frames make 66 pairs for each image.
        for (size_t i = 0; i < frames.size(); ++i)
            for (size_t j = i + 1; j < frames.size(); ++j)
                EXPECT_NE(frames[i].second.getPixels(), frames[j].second.getPixels())
                    << frames[i].first << " and " << frames[j].first << " look the same";
    }
}

TEST_F(Painting, ObjectFramesAndImagesDiffer) {
    std::vector<Canvas> frames;
    for (int frame = 1; frame <= 8; ++frame) frames.push_back(paint("object_96_" + std::to_string(frame) + ".png"));
    for (size_t i = 0; i < frames.size(); ++i)
        for (size_t j = i + 1; j < frames.size(); ++j)
            EXPECT_NE(frames[i].getPixels(), frames[j].getPixels()) << "frames " << i + 1 << " and " << j + 1;
    EXPECT_NE(paint("object_97_1.png").getPixels(), paint("object_98_1.png").getPixels());
}

TEST_F(Painting, PressedButtonsAreDarkerThanReleasedOnes) {
    int pairs = 0;
    for (const auto& [name, asset] : *assets_) {
        if (asset.look != "button" || !asset.hasValue("off")) continue;
        // Cuts the 7 characters of "off.png" and puts "on.png" in their place, so "x_off.png"
        // leads to "x_on.png". This relies on the names of such assets ending that way.
        std::string pressed = name.substr(0, name.size() - 7) + "on.png";
        ASSERT_TRUE(assets_->count(pressed)) << name << " has no pressed look";
        // The margin of 10 asks for a difference well beyond rounding, on the scale of 0 to 255.
        EXPECT_LT(brightness(paint(pressed)) + 10, brightness(paint(name))) << name;
        ++pairs;
    }
    // Without this the test would pass when the loop matched no button at all.
    EXPECT_GT(pairs, 10) << "the buttons of the title, header and modules come in pairs";
}

TEST_F(Painting, WallTilesAreDarkerThanFloorTiles) {
    // Both start at the far end of the scale so that the first tile replaces them. Comparing the
    // two extremes covers every pairing of the 19 floors and 20 walls.
    double darkestFloor = 255, brightestWall = 0;
    for (int n = 1; n <= 19; ++n) darkestFloor = std::min(darkestFloor, brightness(paint("field_" + std::to_string(n) + ".png")));
    for (int n = 20; n <= 39; ++n) brightestWall = std::max(brightestWall, brightness(paint("field_" + std::to_string(n) + ".png")));
    EXPECT_LT(brightestWall + 40, darkestFloor);
}

TEST(SpritePainter, TileBandsFollowTheDocumentedScheme) {
    using Kind = assetgen::SpritePainter::TileKind;
    // Mostly the edges of the bands, where an off-by-one shows: 19 is still floor and 20 already
    // wall, 89 is carpet and 90 void. 0 and 150 lie outside the bands.
    const std::pair<int, Kind> cases[] = {
        {1, Kind::Floor},   {19, Kind::Floor}, {20, Kind::Wall},   {39, Kind::Wall},
        {40, Kind::Door},   {50, Kind::Stairs}, {65, Kind::Water}, {70, Kind::Grass},
        {89, Kind::Carpet}, {90, Kind::Void},  {0, Kind::Void},    {150, Kind::Void},
    };
    for (auto [n, kind] : cases) EXPECT_EQ(assetgen::SpritePainter::tileKind(n), kind) << n;
}

// The empty result tested here is what paint() relies on to report an asset that cannot be
// painted.
TEST_F(Painting, AnUnknownLookPaintsNothing) {
    Asset asset;
    asset.name = "odd.png";
    asset.widthPoints = asset.heightPoints = 4;
    asset.look = "sparkle";
    EXPECT_FALSE(painter_.paint(asset));
}
