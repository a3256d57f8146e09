#include "game/persistence/ModelPlayer.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "game/persistence/Sqlite.h"

namespace Qv {

namespace {

// The word of `def` that holds item `item`, or null for an id outside 0 to 95; `Def` is
// PlayerDef or const PlayerDef.
template <class Def>
auto* itemWord(Def& def, long item) {
    decltype(&def.items1) words[] = {&def.items1, &def.items2, &def.items3};
    return item >= 0 && item < 96 ? words[item / 32] : nullptr;
}

uint32_t itemBit(long item) { return 1u << (item % 32); }

// A text value inside single quotes, with quotes in it doubled so it stays one literal.
std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) {
        result += c;
        if (c == '\'') result += c;
    }
    return result + "'";
}

// The pieces of `text` between occurrences of `separator`.
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::string partOrEmpty(const std::vector<std::string>& parts, size_t index) {
    return index < parts.size() ? parts[index] : std::string();
}

}  // namespace

const char* ModelPlayer::tableName() { return "players"; }

const engine::ValueMap& ModelPlayer::scheme() {
    static const engine::ValueMap description{
        {"keys", engine::ValueVector{columnId, columnName, columnSystemFlag, columnGold,
                                     columnItems1, columnItems2, columnItems3, columnCreatedAt}},
        {"types", engine::ValueVector{Sqlite::typeInteger, Sqlite::typeText, Sqlite::typeInteger,
                                      Sqlite::typeInteger, Sqlite::typeInteger,
                                      Sqlite::typeInteger, Sqlite::typeInteger,
                                      Sqlite::typeText}}};
    return description;
}

PlayerDef ModelPlayer::modelize(const engine::ValueMap& row) {
    PlayerDef def;
    def.id = Sqlite::field(row, columnId).asInt();
    def.name = Sqlite::field(row, columnName).asString();
    def.systemFlag = static_cast<uint32_t>(Sqlite::field(row, columnSystemFlag).asInt());
    def.gold = Sqlite::field(row, columnGold).asInt();
    def.items1 = static_cast<uint32_t>(Sqlite::field(row, columnItems1).asInt());
    def.items2 = static_cast<uint32_t>(Sqlite::field(row, columnItems2).asInt());
    def.items3 = static_cast<uint32_t>(Sqlite::field(row, columnItems3).asInt());
    def.createdAt = Sqlite::field(row, columnCreatedAt).asString();
    return def;
}

PlayerDef ModelPlayer::find() {
    const std::string sql = std::string("SELECT * FROM ") + tableName() + " LIMIT 1";
    return modelize(Sqlite::getInstance()->selectFirst(sql, scheme()));
}

void ModelPlayer::createDefaultPlayer() {
    char createdAt[20] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(createdAt, sizeof createdAt, "%Y/%m/%d %H:%M:%S", &local);

    const std::string sql = std::string("INSERT INTO ") + tableName() + "(" + columnName + ", " +
                            columnSystemFlag + ", " + columnGold + ", " + columnItems1 + ", " +
                            columnItems2 + ", " + columnItems3 + ", " + columnCreatedAt +
                            ") VALUES ('', 0, 0, 0, 0, 0, '" + createdAt + "')";
    Sqlite::getInstance()->update(sql);
}

void ModelPlayer::save(const PlayerDef& def) {
    const std::string sql =
        std::string("UPDATE ") + tableName() + " SET " +
        columnName + " = " + quoted(def.name) + ", " +
        columnSystemFlag + " = '" + Sqlite::integerText(def.systemFlag) + "', " +
        columnGold + " = " + std::to_string(def.gold) + ", " +
        columnItems1 + " = " + Sqlite::integerText(def.items1) + ", " +
        columnItems2 + " = " + Sqlite::integerText(def.items2) + ", " +
        columnItems3 + " = " + Sqlite::integerText(def.items3) + ", " +
        columnCreatedAt + " = " + quoted(def.createdAt) + " " +
        "WHERE id = " + std::to_string(def.id);
    Sqlite::getInstance()->update(sql);
}

bool ModelPlayer::hasItem(const PlayerDef& def, long item) {
    const uint32_t* word = itemWord(def, item);
    return word && (*word & itemBit(item)) != 0;
}

void ModelPlayer::addItem(PlayerDef& def, long item) {
    if (uint32_t* word = itemWord(def, item)) *word |= itemBit(item);
    save(def);
}

void ModelPlayer::removeItem(PlayerDef& def, long item) {
    if (uint32_t* word = itemWord(def, item)) *word &= ~itemBit(item);
    save(def);
}

std::string ModelPlayer::createdAtUrlEncodedCString(const PlayerDef& def) {
    const std::vector<std::string> dateAndTime = splitAt(def.createdAt, ' ');
    const std::vector<std::string> date = splitAt(partOrEmpty(dateAndTime, 0), '/');
    return partOrEmpty(date, 0) + "%2F" + partOrEmpty(date, 1) + "%2F" + partOrEmpty(date, 2) +
           "+" + partOrEmpty(dateAndTime, 1);
}

}  // namespace Qv
