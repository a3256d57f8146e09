#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Plist.h"
#include "tools/assetgen/ArtPainter.h"
#include "tools/assetgen/ArtTable.h"
#include "tools/assetgen/AssetCatalog.h"
#include "tools/assetgen/AssetPainter.h"
#include "tools/assetgen/ContentScanner.h"

using assetgen::ArtTable;

TEST(ArtTable, FamiliesFillTheirStepsAndLaterLinesReplaceEarlierOnes) {
    ArtTable table;
    table.parse("a_%d_%s.png 1-2 x,y : feat {1},{2} mirror\n"
                "a_2_y.png : later\n"
                "# a comment\n",
                "one.txt");
    table.parse("a_1_x.png : fill FF0000\n", "two.txt");
    ASSERT_TRUE(table.getErrors().empty());
    EXPECT_EQ(table.size(), 4u);
    ASSERT_TRUE(table.find("a_2_x.png"));
    EXPECT_EQ(table.find("a_2_x.png")->steps, (std::vector<std::string>{"feat", "2,x", "mirror"}));
    EXPECT_TRUE(table.find("a_2_y.png")->later);
    EXPECT_EQ(table.find("a_1_x.png")->where, "two.txt:1");
    EXPECT_EQ(table.find("a_3_x.png"), nullptr);
}

TEST(ArtTable, BadLinesAreReportedWithTheirPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.png feat 1,1\n", "f.txt:1"},             // no colon
        {"a_%d.png : feat 1,1\n", "f.txt:1"},        // a placeholder without its range
        {"\na.png : sparkle 3\n", "f.txt:2"},        // an unknown first step
    };
    for (auto [text, where] : cases) {
        ArtTable table;
        table.parse(text, "f.txt");
        ASSERT_EQ(table.getErrors().size(), 1u) << text;
        EXPECT_EQ(table.getErrors()[0].rfind(where, 0), 0u) << table.getErrors()[0];
    }
}

namespace {

// Every picture of the catalogue (files and atlas frames), grown by the content's numbers.
std::vector<std::string> cataloguePictures() {
    auto catalog = assetgen::AssetCatalog::readFile(ASSETGEN_CATALOG);
    assetgen::ContentScanner::apply(assetgen::ContentScanner::scan(KELVARO_SOURCE_DIR "/content"), catalog);
    std::vector<std::string> names;
    for (const auto& asset : catalog.expandFiles())
        if (!asset.isSound()) names.push_back(asset.name);
    for (const auto& atlas : catalog.expandAtlases())
        for (const auto& frame : atlas.frames) names.push_back(frame.name);
    return names;
}

// An object's first two frames and, for a person, its four facings in three poses.
std::set<std::string> objectPictures(const engine::Value& object) {
    std::set<std::string> names;
    const std::string image = std::to_string(object["imageId"].asInt());
    for (int frame = 1; frame <= 2; ++frame) names.insert("object_" + image + "_" + std::to_string(frame) + ".png");
    if (object["type"].asInt() == 2)
        for (int d = 1; d <= 4; ++d)
            for (int p = 1; p <= 3; ++p)
                names.insert("object_" + image + "_" + std::to_string(d) + "_" + std::to_string(p) + ".png");
    return names;
}

// The pictures the built part of the game shows today: what the content names (the objects of
// floors one, two and four in every frame, the pictures, puzzles and items of floors one and two,
// floor two's shop and slot machine) and the front door, prologues, stage, fight and endings by name.
std::set<std::string> picturesShownToday() {
    std::set<std::string> names;
    const std::string content = KELVARO_SOURCE_DIR "/content/";
    for (const char* file : {"object_1.plist", "object_2.plist", "object_4.plist"})
        for (const auto& object : engine::Plist::readArray(content + file)) names.merge(objectPictures(object));
    for (int block = 1; block <= 5; ++block)
        for (const auto& entry : engine::Plist::readArray(content + "accessible_image_" + std::to_string(block) + ".plist"))
            names.insert("image_" + std::to_string(entry["imageId"].asInt()) + ".png");
    // The close-ups of the items of floors one and two (1-27 and 48); later floors' items wait for their areas.
    for (const auto& entry : engine::Plist::readArray(content + "accessible_image_item.plist"))
        if (const int item = entry["accessibleId"].asInt(); item <= 27 || item == 48)
            names.insert("image_" + std::to_string(entry["imageId"].asInt()) + ".png");
    for (int n = 7; n <= 27; ++n) names.insert("item_" + std::to_string(n) + ".png");
    // Floor two's pictures of a found item, the dancer's gift and the slot machine's cat and fish.
    for (int n : {10, 12, 14, 15, 16, 17, 18, 19, 24, 26, 27, 28, 37, 38, 39, 40, 41, 42, 43, 44, 58, 60, 77})
        names.insert("image_" + std::to_string(n) + ".png");
    for (const char* name : {"item_48.png", "event_shop_bg.png", "event_slot_bg.png", "event_slot_tarrif.png",
                             "event_slot_start_button_off.png", "event_slot_start_button_on.png",
                             "event_slot_tarrif_button_off.png", "event_slot_tarrif_button_on.png",
                             "slot_effect_gold.png", "slot_effect_heart.png", "slot_effect_bba_1.png",
                             "slot_1.png", "slot_2.png", "slot_3.png", "slot_4.png", "slot_5.png", "slot_6.png",
                             "field_7.png", "field_12.png", "field_15.png", "field_41.png", "field_43.png",
                             "field_44.png", "field_45.png"})
        names.insert(name);

    // The travellers of the cut-scenes: the hero (0), the girl (15) and the girl without her boot (90).
    for (int image : {0, 15, 90})
        for (int d = 1; d <= 4; ++d)
            for (int p = 1; p <= 3; ++p)
                names.insert("object_" + std::to_string(image) + "_" + std::to_string(d) + "_" + std::to_string(p) + ".png");
    for (int n = 3; n <= 6; ++n) names.insert("image_" + std::to_string(n) + ".png");
    for (int n = 1; n <= 6; ++n) names.insert("item_" + std::to_string(n) + ".png");
    // The code locks of floors one (1-2) and two (3-6) and their wheels.
    for (int n = 1; n <= 6; ++n) {
        names.insert("gimic_" + std::to_string(n) + ".png");
        for (int v = 0; v <= 9; ++v) names.insert("gimic_" + std::to_string(n) + "_1_" + std::to_string(v) + ".png");
    }
    // Floor three: its tappable and still pictures, the close-ups and icons of its items, its
    // puzzles, the bird of its painting and the objects and people of its object file.
    for (int n = 100; n <= 149; ++n) names.insert("image_" + std::to_string(n) + ".png");
    for (int n : {28, 29, 30, 31, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 46, 47})
        names.insert("item_" + std::to_string(n) + ".png");
    for (int n = 20; n <= 27; ++n) names.insert("gimic_" + std::to_string(n) + ".png");
    for (int n = 20; n <= 24; ++n)
        for (int v = 0; v <= 9; ++v) names.insert("gimic_" + std::to_string(n) + "_1_" + std::to_string(v) + ".png");
    for (int p = 0; p <= 8; ++p) names.insert("gimic_25_" + std::to_string(p) + ".png");
    for (int b = 1; b <= 4; ++b)
        for (const char* state : {"off", "on"}) names.insert("gimic_26_" + std::to_string(b) + "_" + state + ".png");
    for (int v = 0; v <= 3; ++v) names.insert("gimic_27_1_" + std::to_string(v) + ".png");
    names.insert("gimic_27_1_off.png");
    for (int f = 1; f <= 4; ++f) names.insert("animation_3_" + std::to_string(f) + ".png");
    for (const auto& object : engine::Plist::readArray(content + "object_3.plist")) {
        const std::string image = std::to_string(object["imageId"].asInt());
        names.insert("object_" + image + "_" + std::to_string(object["defaultFrame"].asInt()) + ".png");
        if (object["type"].asInt() == 2)
            for (int d = 1; d <= 4; ++d)
                for (int p = 1; p <= 3; ++p)
                    names.insert("object_" + image + "_" + std::to_string(d) + "_" + std::to_string(p) + ".png");
    }
    for (int f = 1; f <= 6; ++f) {
        names.insert("object_107_" + std::to_string(f) + ".png");
        names.insert("object_125_" + std::to_string(f) + ".png");
    }
    for (int n = 1; n <= 22; ++n) names.insert("prologue_text_" + std::to_string(n) + ".png");
    // Floor four: what its scripts name, the fight, the fall, the credits and the epilogues.
    for (int image : {180, 181, 182, 183, 184, 185, 186, 190, 191, 192, 193, 194, 195})
        names.insert("object_" + std::to_string(image) + "_1.png");
    for (int n = 1; n <= 4; ++n) names.insert("animation_11_" + std::to_string(n) + ".png");
    for (int v = 0; v <= 9; ++v) names.insert("gimic_30_1_" + std::to_string(v) + ".png");
    for (const char* name : {"image_150.png", "image_151.png", "image_152.png", "image_153.png", "image_154.png",
                             "image_155.png", "item_43.png", "item_44.png", "item_45.png", "gimic_30.png",
                             "object_180_6.png", "stage_boss_gauge_bg_boss.png", "stage_boss_gauge_bg_hero.png",
                             "stage_boss_gauge_boss.png", "stage_boss_gauge_hero.png",
                             "stage_boss_digit.png", "stage_boss_pandira_effect_1.png", "stage_after_boss_bg_1.png",
                             "stage_after_boss_parachute_1.png", "stage_after_boss_parachute_2.png", "credit_bg.png",
                             "credit_crowd.png", "credit_fake_ground.png", "credit_fake_bg_scroll.png",
                             "after_credit_bg.png", "bba_image.png"})
        names.insert(name);
    for (const char* name : {"splash.png", "title_bg.png", "title_logo.png", "title_button_start_off.png",
                             "gameover_bg.png", "review_bg.png", "stage_bg.png", "stageheader_bg.png",
                             "stage_itemlist_bg.png", "event_message_bg.png", "instruction_page_1.png",
                             "instruction_page_2.png", "prologue2_bg_1.png", "prologue2_bg_2_1.png",
                             "prologue2_dragon_1.png", "prologue2_boot.png", "prologue3_bg_1.png",
                             "prologue3_bg_2.png", "prologue3_tower.png", "field_1.png", "field_4.png",
                             "field_6.png", "field_20.png", "field_25.png", "field_50.png", "field_90.png",
                             "stage_after_boss_bg_2.png"})
        names.insert(name);
    return names;
}

}  // namespace

TEST(ArtTable, EveryPictureTheCatalogueNamesHasARecipeOrWaitsForItsArea) {
    const ArtTable table = ArtTable::readFolder(ASSETGEN_ART);
    EXPECT_TRUE(table.getErrors().empty()) << table.getErrors().front();
    std::vector<std::string> missing;
    for (const auto& name : cataloguePictures())
        if (!table.find(name)) missing.push_back(name);
    EXPECT_TRUE(missing.empty()) << missing.size() << " pictures have no line in the art table, the first "
                                 << missing.front();
}

TEST(ArtTable, NoPictureShownTodayKeepsAPlainLook) {
    const ArtTable table = ArtTable::readFolder(ASSETGEN_ART);
    for (const auto& name : picturesShownToday()) {
        const auto* recipe = table.find(name);
        EXPECT_TRUE(recipe && !recipe->later) << name << " has no art source";
    }
}

namespace {

// The lines a player reads: every message line of the content.
std::vector<std::string> messageLines() {
    std::vector<std::string> lines;
    for (const auto& entry : std::filesystem::directory_iterator(KELVARO_SOURCE_DIR "/content")) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("message_", 0) != 0) continue;
        const engine::Value pages = engine::Plist::readFile(entry.path().string());
        for (const auto& [key, page] : pages.asValueMap())
            for (const auto& line : page.asValueVector()) lines.push_back(line.asString());
    }
    return lines;
}

// The text the game's code shows: every string literal of game/ with a character beyond ASCII,
// split at its line breaks, with whether a label draws it (share texts are posted, not drawn).
struct CodeText {
    std::string line;
    bool drawn;
};

std::vector<CodeText> codeTexts() {
    std::vector<CodeText> texts;
    const std::regex literal("\"((?:[^\"\\\\]|\\\\.)*)\"");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(KELVARO_SOURCE_DIR "/game")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream source;
        source << in.rdbuf();
        const std::string text = source.str();
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            const std::string value = (*it)[1];
            if (std::none_of(value.begin(), value.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
                continue;
            std::stringstream lines(std::regex_replace(value, std::regex("\\\\n"), "\n"));
            const bool drawn = entry.path().filename() != "GameLinks.h";
            for (std::string line; std::getline(lines, line);) texts.push_back({line, drawn});
        }
    }
    return texts;
}

class GameFonts : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0); }
    static void TearDownTestSuite() { TTF_Quit(); }

    // True when every glyph of the line is in one of the game's fonts.
    bool covered(const std::string& line) {
        assetgen::Canvas scratch(1, 1);
        return text_.drawLine(scratch, line, assetgen::TextRenderer::kCell, {255, 255, 255, 255}, 0, 0,
                              assetgen::TextRenderer::Align::Left, 1 << 20);
    }

    assetgen::TextRenderer text_{assetgen::PaintSources::kMainFont, assetgen::PaintSources::kFallbackFont};
};

}  // namespace

TEST_F(GameFonts, EveryMessageLineHasAllItsGlyphsAndFitsTheWindow) {
    ASSERT_TRUE(text_.isUsable());
    // The window holds 14 characters of the 16-point font: 14 full-width cells.
    constexpr int kWindowCells = 14;
    const auto lines = messageLines();
    ASSERT_GT(lines.size(), 100u);
    for (const auto& line : lines) {
        EXPECT_TRUE(covered(line)) << "a glyph of \"" << line << "\" is in no game font";
        EXPECT_LE(text_.lineWidth(line), kWindowCells * assetgen::TextRenderer::kCell)
            << "\"" << line << "\" is wider than the message window";
    }
}

TEST_F(GameFonts, EveryTextOfTheCodeHasAllItsGlyphsAndFitsTheScreen) {
    const auto texts = codeTexts();
    ASSERT_FALSE(texts.empty());
    for (const auto& [line, drawn] : texts) {
        EXPECT_TRUE(covered(line)) << "a glyph of \"" << line << "\" is in no game font";
        // 320 points wide at the 16-point size, with 10 points of margin each side.
        if (drawn) {
            EXPECT_LE(text_.lineWidth(line), 300) << "\"" << line << "\" is wider than the screen";
        }
    }
}

TEST_F(GameFonts, EveryTextOfThePicturesHasAllItsGlyphsAndFitsItsPicture) {
    std::map<std::string, int> widths;  // picture name -> width in points
    for (const auto& name : cataloguePictures()) widths[name] = 0;
    auto catalog = assetgen::AssetCatalog::readFile(ASSETGEN_CATALOG);
    for (const auto& asset : catalog.expandFiles()) widths[asset.name] = asset.widthPoints;
    for (const auto& atlas : catalog.expandAtlases())
        for (const auto& frame : atlas.frames) widths[frame.name] = frame.widthPoints;
    const ArtTable table = ArtTable::readFolder(ASSETGEN_ART);
    int texts = 0;
    for (const auto& [name, width] : widths) {
        const auto* recipe = table.find(name);
        if (!recipe || recipe->later) continue;
        for (size_t i = 0; i + 2 < recipe->steps.size(); ++i) {
            if (recipe->steps[i] != "text") continue;
            const std::string line = recipe->steps[i + 1];
            const int size = std::stoi(recipe->steps[i + 2]);
            ++texts;
            EXPECT_TRUE(covered(line)) << recipe->where << ": a glyph of \"" << line << "\" is in no game font";
            // Drawn at size points, a line is enlarged by size * 2 / 16 pixels per cell pixel.
            const int points = text_.lineWidth(line) * std::max(1, size * 2 / assetgen::TextRenderer::kCell) / 2;
            if (width > 0) {
                EXPECT_LE(points, width) << recipe->where << ": \"" << line << "\" is wider than " << name;
            }
        }
    }
    EXPECT_GT(texts, 50);
}

namespace {

// The messages logged while it exists (these tests run on one thread).
class LogCapture {
public:
    LogCapture() : sink_(engine::Log::addSink([this](const engine::LogEntry& e) { messages_.push_back(e.message); })) {}
    ~LogCapture() { engine::Log::removeSink(sink_); }
    size_t count(const std::string& text) const {
        return static_cast<size_t>(std::count_if(messages_.begin(), messages_.end(), [&](const std::string& m) {
            return m.find(text) != std::string::npos;
        }));
    }

private:
    std::vector<std::string> messages_;
    int sink_;
};

// Paints a recipe on a picture of the given size in points, with the real sheets and fonts.
assetgen::Canvas paintRecipe(const std::string& steps, int widthPoints, int heightPoints, bool* painted = nullptr) {
    static assetgen::TileSheets sheets(assetgen::TileSheets::kDefaultFolder);
    assetgen::TextRenderer text(assetgen::PaintSources::kMainFont, assetgen::PaintSources::kFallbackFont);
    assetgen::ArtPainter painter(sheets, text);
    ArtTable table;
    table.parse("p.png : " + steps + "\n", "t.txt");
    assetgen::Canvas canvas(widthPoints * 2, heightPoints * 2);
    const bool ok = table.find("p.png") && painter.paint(*table.find("p.png"), canvas);
    if (painted) *painted = ok;
    return canvas;
}

}  // namespace

TEST(ArtPainter, CellsAreCutEnlargedMirroredAndPlaced) {
    ASSERT_EQ(TTF_Init(), 0);
    const assetgen::Canvas cell = paintRecipe("feat 0,0 at 0,0", 16, 16);  // 32 pixels: the cell as it is
    const assetgen::Canvas big = paintRecipe("feat 0,0", 32, 32);          // fitted: twice as large
    const assetgen::Canvas mirrored = paintRecipe("feat 0,0 mirror at 0,0", 16, 16);
    const assetgen::Canvas pixels = paintRecipe("feat @0,0,32,32 at 0,0", 16, 16);
    int inked = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const auto c = cell.pixel(x, y);
            inked += c.a > 0;
            EXPECT_EQ(big.pixel(2 * x + 1, 2 * y + 1).a, c.a);
            EXPECT_EQ(mirrored.pixel(31 - x, y).r, c.r);
            EXPECT_EQ(pixels.pixel(x, y).g, c.g);
        }
    EXPECT_GT(inked, 100) << "the tree of feat 0,0 is drawn";
    const assetgen::Canvas turned = paintRecipe("feat 0,0 turn at 0,0", 16, 16);
    EXPECT_EQ(turned.pixel(31 - 5, 9).a, cell.pixel(9, 5).a);
    TTF_Quit();
}

TEST(ArtPainter, ABadStepPaintsNothingAndNamesItsLine) {
    ASSERT_EQ(TTF_Init(), 0);
    const char* bad[] = {"mirror", "feat 1", "rect 1,2,3 FF0000", "fill red", "feat 0,0 at 1"};
    for (const char* steps : bad) {
        LogCapture log;
        bool painted = true;
        paintRecipe(steps, 16, 16, &painted);
        EXPECT_FALSE(painted) << steps;
        EXPECT_EQ(log.count("t.txt:1: bad step"), 1u) << steps;
    }
    TTF_Quit();
}

TEST(TileSheets, AMissingPackageIsNamed) {
    LogCapture log;
    EXPECT_FALSE(assetgen::TileSheets("/nonexistent/tiles").isInstalled());
    EXPECT_EQ(log.count("crawl-tiles-data"), 1u);
}
