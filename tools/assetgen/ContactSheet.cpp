/*
 * Builds one tall picture showing samples of the assets in titled sections, each with its name
 * below it. `defaultSections` supplies the names and the scale of each section. `compose` looks
 * the names up in the expanded catalogue, paints and scales them, and lays them out in rows.
 * Drawing waits until every position is known, because only then is the height of the sheet known.
 */
#include "tools/assetgen/ContactSheet.h"

#include <algorithm>
#include <map>

namespace assetgen {

namespace {

using Align = TextRenderer::Align;

constexpr int kSheetWidth = 1560;
constexpr int kMargin = 24;
constexpr int kGap = 14;
constexpr int kTitleHeight = 44;
constexpr int kCaptionHeight = 18;
// Also the least width a tile takes up in its row, so that narrow pictures leave room for their
// names.
constexpr int kCaptionWidth = 96;
constexpr Color4B kBackground{44, 46, 54, 255};

// A painted and already scaled sample with its place on the sheet, kept from the layout pass to
// the drawing pass.
struct Tile {
    std::string caption;
    Canvas picture;
    int x = 0;
    int y = 0;
};

// Both ends are included: "item_" from 1 to 6 gives six names, item_1.png to item_6.png. A first
// number above the last gives none.
std::vector<std::string> numbered(const std::string& stem, int first, int last,
                                  const std::string& suffix = ".png") {
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) names.push_back(stem + std::to_string(n) + suffix);
    return names;
}

// Twelve names for one image, with the three poses of a direction side by side: object_2_1_1.png,
// object_2_1_2.png, object_2_1_3.png, then object_2_2_1.png.
std::vector<std::string> personFrames(int image) {
    std::vector<std::string> names;
    for (int direction = 1; direction <= 4; ++direction)
        for (int pose = 1; pose <= 3; ++pose)
            names.push_back("object_" + std::to_string(image) + "_" + std::to_string(direction) +
                            "_" + std::to_string(pose) + ".png");
    return names;
}

// The "_off" name comes first in each pair, which is the order the section title for buttons
// announces.
std::vector<std::string> pairs(const std::vector<std::string>& stems) {
    std::vector<std::string> names;
    for (const auto& stem : stems) {
        names.push_back(stem + "_off.png");
        names.push_back(stem + "_on.png");
    }
    return names;
}

// A checkerboard behind each sample, so that transparent parts show as such.
void paintChecker(Canvas& sheet, int x, int y, int w, int h) {
    // Squares of 8 pixels, cut at the right and bottom so that they stay inside the sample: a
    // width of 20 gives columns of 8, 8 and 4.
    for (int row = 0; row < h; row += 8)
        for (int col = 0; col < w; col += 8)
            sheet.fillRect(x + col, y + row, std::min(8, w - col), std::min(8, h - row),
                           (row / 8 + col / 8) % 2 ? Color4B{92, 94, 104, 255} : Color4B{74, 76, 86, 255});
}

}  // namespace

// The order of the names is their order on the sheet. A name the catalogue does not have does no
// harm, since `compose` passes over it.
std::vector<ContactSheet::Section> ContactSheet::defaultSections() {
    std::vector<std::string> persons;
    for (int image : {0, 2, 14, 15, 16}) {
        auto more = personFrames(image);
        persons.insert(persons.end(), more.begin(), more.end());
    }
    std::vector<std::string> objects;
    // The images are listed by hand because their order is not numeric, and the two frames of each
    // stay next to each other.
    for (int image : {1, 3, 18, 21, 22, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 23})
        for (int frame = 1; frame <= 2; ++frame)
            objects.push_back("object_" + std::to_string(image) + "_" + std::to_string(frame) + ".png");
    std::vector<std::string> tiles;
    for (int n : {1, 2, 3, 20, 40, 50, 51, 60, 70, 80, 90}) tiles.push_back("field_" + std::to_string(n) + ".png");
    std::vector<std::string> pictures = numbered("image_", 3, 6);
    for (auto more : {numbered("image_", 20, 23), numbered("image_", 31, 36)})
        pictures.insert(pictures.end(), more.begin(), more.end());
    for (const char* name : {"gimic_1.png", "gimic_2.png", "instruction_page_1.png", "instruction_page_2.png"})
        pictures.push_back(name);
    std::vector<std::string> parts = numbered("gimic_1_1_", 0, 3);
    auto lock = numbered("gimic_2_1_", 0, 9);
    parts.insert(parts.end(), lock.begin(), lock.end());
    for (const char* name : {"gimic_1_1_off.png", "gimic_1_1_on.png"}) parts.push_back(name);
    // Each entry holds a title, the names and a percentage of the painted size. The sizes
    // mentioned in the titles are plain text, so they must be changed together with the
    // percentage.
    return {
        {"Backdrops (1/4 size)", {"splash.png", "title_bg.png", "stage_bg.png", "gameover_bg.png",
                             "prologue_bg.png", "prologue2_bg_1.png", "prologue2_bg_2_1.png",
                             "prologue3_bg_1.png", "prologue3_bg_2.png", "stage_after_boss_bg_1.png",
                             "stage_after_boss_bg_2.png"}, 25},
        {"Strips, panels and marks (1/2 size)", {"stageheader_bg.png", "stage_itemlist_bg.png",
                                            "shared_banner_bg.png", "event_message_bg.png",
                                            "event_confirm_bg.png", "review_bg.png", "title_logo.png",
                                            "shared_prompt_arrow.png", "instruction_navigator_on.png",
                                            "instruction_navigator_off.png", "prologue3_tower.png"}, 50},
        {"Buttons, released and pressed (1/2 size)",
         pairs({"title_button_start", "title_button_continue", "title_button_instruction",
                "title_button_twitter", "stageheader_menu_home", "stageheader_menu_wall",
                "stageheader_menu_instruction", "stageheader_menu_save",
                "event_accessible_image_button_close", "shared_button_title",
                "prologue_button_skip", "prologue_button_slow", "review_button_do"}), 50},
        {"Persons 0, 2, 14, 15 and 16 (double size): down, up, right, left; poses 1 2 3", persons, 200},
        {"Floor-one objects in frames 1 and 2", objects, 100},
        {"Items 1-6", numbered("item_", 1, 6), 100},
        {"Tiles: floors, walls, doors, stairs, water, grass, carpet, void", tiles, 100},
        {"Puzzle parts (1/2 size)", parts, 50},
        {"Pictures and help pages (1/2 size)", pictures, 50},
        {"Prologue panels (1/2 size) and figures", [] {
             // The list is built by a function called on the spot, because it joins a numbered
             // range with three single names.
             auto panels = numbered("prologue_text_", 1, 22);
             for (const char* name : {"prologue2_dragon_1.png", "prologue2_small_dragon_1.png", "prologue2_boot.png"})
                 panels.push_back(name);
             return panels;
         }(), 50},
    };
}

Canvas ContactSheet::compose(const AssetCatalog& catalog, AssetPainter& painter,
                             const std::vector<Section>& sections) {
    // `emplace` keeps the first entry for a name, so a file of its own wins over an atlas frame
    // with the same name.
    std::map<std::string, Asset> assets;
    for (auto& asset : catalog.expandFiles()) assets.emplace(asset.name, asset);
    for (auto& atlas : catalog.expandAtlases())
        for (auto& frame : atlas.frames) assets.emplace(frame.name, frame);

    std::vector<Tile> tiles;
    std::vector<std::pair<std::string, int>> titles;  // title and its y
    int y = kMargin;
    for (const auto& section : sections) {
        titles.emplace_back(section.title, y);
        y += kTitleHeight;
        int x = kMargin, rowHeight = 0;
        for (const auto& name : section.names) {
            auto found = assets.find(name);
            // Unknown names, sounds and pictures that cannot be painted leave no hole, because `x`
            // moves on only after a tile is added.
            if (found == assets.end() || found->second.isSound()) continue;
            auto picture = painter.paint(found->second);
            if (!picture) continue;
            // At 100 percent the picture is moved without resampling. Otherwise each side keeps at
            // least one pixel: 25 percent of 3 would round down to 0.
            Canvas small = section.percent == 100
                               ? std::move(*picture)
                               : picture->scaled(std::max(1, picture->getWidth() * section.percent / 100),
                                                 std::max(1, picture->getHeight() * section.percent / 100));
            int width = std::max(small.getWidth(), kCaptionWidth);
            // A tile that would pass the right margin starts a new row, unless it is the first in
            // its row, so an overly wide picture cannot cause endless empty rows. Tiles of the
            // least width advance by 96 + 14 = 110, so 13 of them fit between the margins.
            if (x > kMargin && x + width > kSheetWidth - kMargin) {
                x = kMargin;
                y += rowHeight + kCaptionHeight + kGap;
                rowHeight = 0;
            }
            tiles.push_back({name, std::move(small), x, y});
            // The height is read from the stored tile because `small` has just been moved from.
            rowHeight = std::max(rowHeight, tiles.back().picture.getHeight());
            x += width + kGap;
        }
        // Closes the last row of the section. Until here `y` is still the top of that row.
        y += rowHeight + kCaptionHeight + kGap * 2;
    }

    Canvas sheet(kSheetWidth, y + kMargin, kBackground);
    TextRenderer& text = painter.getText();
    for (const auto& [title, top] : titles)
        text.drawLine(sheet, title, 24, {235, 235, 240, 255}, kMargin, top + kTitleHeight / 2 - 4,
                      Align::Left, kSheetWidth - 2 * kMargin);
    for (const auto& tile : tiles) {
        // The checkerboard must go down before the sample, which is blended over it.
        paintChecker(sheet, tile.x, tile.y, tile.picture.getWidth(), tile.picture.getHeight());
        sheet.draw(tile.picture, tile.x, tile.y);
        // Cuts the last four characters, the ".png" of the listed names, so item_1.png is
        // captioned item_1.
        std::string caption = tile.caption.substr(0, tile.caption.size() - 4);
        // The width passed for the caption ends 2 pixels before the next tile: for a narrow
        // picture it is 96 + 14 - 2 = 108, and its neighbour starts 110 to the right.
        text.drawLine(sheet, caption, 11, {190, 190, 200, 255}, tile.x,
                      tile.y + tile.picture.getHeight() + kCaptionHeight / 2 + 1, Align::Left,
                      std::max(tile.picture.getWidth(), kCaptionWidth) + kGap - 2);
    }
    return sheet;
}

}  // namespace assetgen
