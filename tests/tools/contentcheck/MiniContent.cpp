/*
 * Builds a small set of property lists and a block script in memory, then writes them to disk for
 * the lint to read. valid() puts the set together from the builder functions, and a test changes
 * an entry before handing the whole to ScratchContent. The builders return new values, so an edit
 * never alters the dictionary it started from. Ids tie the lists and the script together: object 3
 * launches event 3, whose case pushes message 1. A change on one side may need its match on the
 * other.
 */
#include "MiniContent.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Plist.h"

namespace fs = std::filesystem;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

Value MiniContent::object(int objectId, int eventId, int column, int row) {
    return ValueMap{{"objectId", objectId},
                    {"imageId", objectId},
                    {"initialize", 1},
                    {"eventId", eventId},
                    {"type", objectId == 0 ? 2 : 1},
                    {"defaultFrame", 1},
                    {"passibility", 0},
                    {"addressX", column},
                    {"addressY", row}};
}

Value MiniContent::floor(int width, int height, const std::vector<std::pair<int, int>>& blocked) {
    ValueVector terrain;
    ValueVector image;
    for (int row = 0; row < height; ++row) {
        ValueVector cells;
        ValueVector tiles;
        for (int column = 0; column < width; ++column) {
            bool open = true;
            // Blocked pairs are column first, while the grids are indexed by row first. With (8,
            // 0) blocked, terrain[0][8] becomes 0 and image[0][8] becomes 20; a pair outside the
            // grid matches nothing.
            for (const auto& [c, r] : blocked) open = open && !(c == column && r == row);
            cells.emplace_back(open ? 1 : 0);
            tiles.emplace_back(open ? 1 : 20);
        }
        terrain.emplace_back(cells);
        image.emplace_back(tiles);
    }
    return ValueMap{{"terrain", terrain}, {"image", image}};
}

Value MiniContent::without(const Value& dictionary, const std::string& key) {
    ValueMap copy = dictionary.asValueMap();
    // Erasing a key that is not there changes nothing, so a misspelt key returns the dictionary as
    // it was.
    copy.erase(key);
    return copy;
}

Value MiniContent::with(const Value& dictionary, const std::string& key, Value value) {
    ValueMap copy = dictionary.asValueMap();
    copy[key] = std::move(value);
    return copy;
}

Value MiniContent::messages(const std::map<int, std::vector<std::string>>& messages) {
    ValueMap file;
    // The shared messages go in first, so a given message with an id from 1001 to 1009 replaces
    // the shared one.
    for (int shared = 1001; shared <= 1009; ++shared) file[std::to_string(shared)] = ValueVector{"大家都知道。"};
    for (const auto& [id, lines] : messages) {
        ValueVector texts(lines.begin(), lines.end());
        file[std::to_string(id)] = texts;
    }
    return file;
}

MiniContent MiniContent::valid() {
    MiniContent content;
    // The floor is 10 columns wide, so (9, 0) is its top right cell. Blocking (8, 0) and (9, 1)
    // closes its only two side neighbours, while the cell itself stays open.
    content.files["floor_1.plist"] = floor(10, 12, {{8, 0}, {9, 1}});
    content.files["object_1.plist"] = ValueVector{object(0, 0, 1, 1), object(3, 3, 3, 3)};
    content.files["message_1.plist"] = messages({{1, {"一个箱子。", "打开看看吧！"}}});
    const Value answer = ValueMap{{"label", "是"}, {"eventId", 12}, {"size", 18}};
    content.files["confirm_1.plist"] =
        ValueVector{ValueMap{{"confirmId", 1}, {"affirmative", answer}, {"negative", with(answer, "eventId", 13)}}};
    // Events 12 and 13, used here and by the confirmation's answers, both have a case in the
    // script below.
    content.files["gimic_code_break_1.plist"] = ValueVector{ValueMap{
        {"gimicId", 2},
        {"imageId", 2},
        {"cancelEventId", 13},
        {"SE", ""},
        {"codes", ValueVector{ValueMap{{"eventId", 12}, {"code", ValueVector{3, 1}}}}},
        {"reactCodes",
         ValueVector{ValueMap{{"point", "{60,112}"}, {"buttonId", 1}, {"patterns", 10}, {"defaultPattern", 0}},
                     ValueMap{{"point", "{120,112}"}, {"buttonId", 2}, {"patterns", 10}, {"defaultPattern", 0}}}}}};
    // No message 99 exists, so a lint that read calls inside comments would report one here and
    // the valid set would no longer pass.
    content.script = R"(#include "game/script/GameBlock1.h"

namespace Qv {

void GameBlock1::launch(int eventId) {
    pushSharedEvent(eventId);
    switch (eventId) {
    case 3:  // the chest; pushMessage(99) in a comment names nothing
        pushMessage(1);
        pushShowModule(6, 1);
        break;
    case 12:
        pushMoveTo(0, {2, 2});
        pushShowModule(9, 2);
        break;
    case 13:
        pushResponder(1);
        break;
    }
    executeLaunchedEvent();
}

}  // namespace Qv
)";
    return content;
}

ScratchContent::ScratchContent(const MiniContent& content) {
    std::string pattern = (fs::temp_directory_path() / "contentcheck-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so pattern then holds the real
    // folder name. Each object gets its own folder, and two can live side by side in a test.
    root = mkdtemp(pattern.data()) ? pattern : "";
    // Both folders must exist before the writes below, since an ofstream creates files but no
    // directories.
    fs::create_directories(contentDir());
    fs::create_directories(scriptDir());
    for (const auto& [name, value] : content.files) writeRaw(name, engine::Plist::toXml(value));
    std::ofstream(scriptDir() + "/GameBlock1.cpp") << content.script;
}

ScratchContent::~ScratchContent() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing, as an exception leaving a
    // destructor would end the test program.
    if (!root.empty()) fs::remove_all(root, ignored);
}

void ScratchContent::writeRaw(const std::string& name, const std::string& bytes) const {
    // Binary mode keeps the bytes unchanged, and a file of the same name is overwritten, so a test
    // can replace a list after construction.
    std::ofstream(contentDir() + "/" + name, std::ios::binary) << bytes;
}
