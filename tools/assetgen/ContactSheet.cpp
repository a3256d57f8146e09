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
constexpr int kCaptionWidth = 96;
constexpr Color4B kBackground{44, 46, 54, 255};

struct Tile {
    std::string caption;
    Canvas picture;
    int x = 0;
    int y = 0;
};

std::vector<std::string> numbered(const std::string& stem, int first, int last,
                                  const std::string& suffix = ".png") {
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) names.push_back(stem + std::to_string(n) + suffix);
    return names;
}

std::vector<std::string> personFrames(int image) {
    std::vector<std::string> names;
    for (int direction = 1; direction <= 4; ++direction)
        for (int pose = 1; pose <= 3; ++pose)
            names.push_back("object_" + std::to_string(image) + "_" + std::to_string(direction) +
                            "_" + std::to_string(pose) + ".png");
    return names;
}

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
    for (int row = 0; row < h; row += 8)
        for (int col = 0; col < w; col += 8)
            sheet.fillRect(x + col, y + row, std::min(8, w - col), std::min(8, h - row),
                           (row / 8 + col / 8) % 2 ? Color4B{92, 94, 104, 255} : Color4B{74, 76, 86, 255});
}

}  // namespace

std::vector<ContactSheet::Section> ContactSheet::defaultSections() {
    std::vector<std::string> persons = personFrames(0);
    for (int image : {2, 15}) {
        auto more = personFrames(image);
        persons.insert(persons.end(), more.begin(), more.end());
    }
    std::vector<std::string> objects;
    for (int image = 0; image < 10; ++image) objects.push_back("object_" + std::to_string(image) + "_1.png");
    for (int frame = 1; frame <= 8; ++frame) objects.push_back("object_1_" + std::to_string(frame) + ".png");
    std::vector<std::string> tiles;
    for (int n : {1, 2, 7, 20, 21, 26, 40, 41, 50, 60, 61, 70, 72, 80, 85, 90}) tiles.push_back("field_" + std::to_string(n) + ".png");
    std::vector<std::string> digits = numbered("qv_sprite_number_label_1_", 0, 9);
    auto digits2 = numbered("qv_sprite_number_label_2_", 0, 9);
    digits.insert(digits.end(), digits2.begin(), digits2.end());
    return {
        {"Backdrops (1/4 size)", {"splash.png", "title_bg.png", "stage_bg.png", "gameover_bg.png",
                             "prologue_bg.png", "credit_bg.png", "stage_after_boss_bg_1.png"}, 25},
        {"Strips, panels and marks (1/2 size)", {"stageheader_bg.png", "stage_itemlist_bg.png",
                                            "shared_banner_bg.png", "event_message_bg.png",
                                            "event_confirm_bg.png", "event_shop_bg.png",
                                            "title_logo.png", "shared_prompt_arrow.png",
                                            "instruction_navigator_on.png", "instruction_navigator_off.png",
                                            "slot_effect_gold.png", "stage_boss_gauge_bg_boss.png",
                                            "stage_boss_gauge_hero.png"}, 50},
        {"Buttons, released and pressed (1/2 size)",
         pairs({"title_button_start", "title_button_continue", "title_button_instruction",
                "title_button_twitter", "stageheader_menu_home", "stageheader_menu_wall",
                "stageheader_menu_instruction", "stageheader_menu_save",
                "event_accessible_image_button_close", "shared_button_title",
                "prologue_button_skip", "event_slot_start_button"}), 50},
        {"Persons 0, 2 and 15 (double size): down, up, right, left; poses 1 2 3", persons, 200},
        {"Objects 0-9, and object 1 in frames 1-8", objects, 100},
        {"Items 1-24", numbered("item_", 1, 24), 100},
        {"Tiles: floors, walls, doors, stairs, water, grass, carpet, void", tiles, 100},
        {"Digits, sets 1 and 2", digits, 100},
        {"Slot marks and puzzle parts (1/2 size)",
         {"slot_1.png", "slot_2.png", "slot_3.png", "slot_4.png", "slot_5.png", "slot_6.png",
          "gimic_1_1_off.png", "gimic_1_1_on.png", "gimic_1_2_3.png", "gimic_1_1.png", "gimic_1_0.png"}, 50},
        {"Pictures and figures (1/4 size)", {"image_1.png", "image_2.png", "gimic_1.png", "animation_1_1.png",
                                        "animation_1_2.png", "instruction_page_1.png", "prologue_text_1.png",
                                        "prologue2_dragon_1.png", "credit_crowd.png"}, 25},
    };
}

Canvas ContactSheet::compose(const AssetCatalog& catalog, AssetPainter& painter,
                             const std::vector<Section>& sections) {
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
            if (found == assets.end() || found->second.isSound()) continue;
            auto picture = painter.paint(found->second);
            if (!picture) continue;
            Canvas small = section.percent == 100
                               ? std::move(*picture)
                               : picture->scaled(std::max(1, picture->getWidth() * section.percent / 100),
                                                 std::max(1, picture->getHeight() * section.percent / 100));
            int width = std::max(small.getWidth(), kCaptionWidth);
            if (x > kMargin && x + width > kSheetWidth - kMargin) {
                x = kMargin;
                y += rowHeight + kCaptionHeight + kGap;
                rowHeight = 0;
            }
            tiles.push_back({name, std::move(small), x, y});
            rowHeight = std::max(rowHeight, tiles.back().picture.getHeight());
            x += width + kGap;
        }
        y += rowHeight + kCaptionHeight + kGap * 2;
    }

    Canvas sheet(kSheetWidth, y + kMargin, kBackground);
    TextRenderer& text = painter.getText();
    for (const auto& [title, top] : titles)
        text.drawLine(sheet, title, 24, {235, 235, 240, 255}, kMargin, top + kTitleHeight / 2 - 4,
                      Align::Left, kSheetWidth - 2 * kMargin);
    for (const auto& tile : tiles) {
        paintChecker(sheet, tile.x, tile.y, tile.picture.getWidth(), tile.picture.getHeight());
        sheet.draw(tile.picture, tile.x, tile.y);
        std::string caption = tile.caption.substr(0, tile.caption.size() - 4);
        text.drawLine(sheet, caption, 11, {190, 190, 200, 255}, tile.x,
                      tile.y + tile.picture.getHeight() + kCaptionHeight / 2 + 1, Align::Left,
                      std::max(tile.picture.getWidth(), kCaptionWidth) + kGap - 2);
    }
    return sheet;
}

}  // namespace assetgen
