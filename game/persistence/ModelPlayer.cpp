/*
 * Reads and writes the single player row and keeps a copy of it in memory. find answers from that
 * copy as long as the database generation is the one it was taken under, and otherwise reads the
 * row again. save replaces the copy and passes the database an UPDATE of the whole row. Callers
 * work on their own PlayerDef, so a change reaches later finds only through save, addItem or
 * removeItem.
 */
#include "game/persistence/ModelPlayer.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/Sqlite.h"

namespace Qv {

namespace {

// The word of `def` that holds item `item`, or null for an id outside 0 to 95; `Def` is
// PlayerDef or const PlayerDef.
template <class Def>
auto* itemWord(Def& def, long item) {
    // Each word holds 32 items: item 70 is in the third word (70 / 32 = 2), at bit 70 % 32 = 6.
    // `decltype` makes the pointers const when `def` is const, so one template serves both reading
    // and changing.
    decltype(&def.items1) words[] = {&def.items1, &def.items2, &def.items3};
    return item >= 0 && item < 96 ? words[item / 32] : nullptr;
}

// Needs an id that itemWord accepted, since a negative one would give an invalid shift; the
// callers below test the word first.
uint32_t itemBit(long item) { return 1u << (item % 32); }

// A text value inside single quotes, with quotes in it doubled so it stays one literal.
std::string quoted(const std::string& text) {
    // The text `it's` becomes `'it''s'`, and empty text becomes `''`.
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
    // The rest after the last separator is added even when empty, so the result has at least one
    // piece.
    parts.push_back(text.substr(start));
    return parts;
}

std::string partOrEmpty(const std::vector<std::string>& parts, size_t index) {
    return index < parts.size() ? parts[index] : std::string();
}

std::string now() {
    // The format gives 19 characters, and the twentieth byte is for the terminator.
    char createdAt[20] = {};
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    std::strftime(createdAt, sizeof createdAt, "%Y/%m/%d %H:%M:%S", &local);
    return createdAt;
}

// The player record as the game last read or changed it, for the save it was read from.
struct Mirror {
    // Means something only while `player` is set; find tests both.
    unsigned long generation = 0;
    std::optional<PlayerDef> player;
};

Mirror& mirror() {
    static Mirror instance;
    return instance;
}

}  // namespace

const char* ModelPlayer::tableName() { return "players"; }

const engine::ValueMap& ModelPlayer::scheme() {
    // Keys and types correspond by place, so a new column must go into both lists at the same
    // index.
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
    // The conversion to unsigned keeps the bit pattern of a negative number: -1 becomes
    // 0xFFFFFFFF, all 32 items held.
    def.items1 = static_cast<uint32_t>(Sqlite::field(row, columnItems1).asInt());
    def.items2 = static_cast<uint32_t>(Sqlite::field(row, columnItems2).asInt());
    def.items3 = static_cast<uint32_t>(Sqlite::field(row, columnItems3).asInt());
    def.createdAt = Sqlite::field(row, columnCreatedAt).asString();
    return def;
}

PlayerDef ModelPlayer::find() {
    Mirror& kept = mirror();
    const unsigned long generation = Sqlite::getInstance()->generation();
    // A different generation means the copy belongs to another save, so it is not used even though
    // it is set.
    if (kept.player && kept.generation == generation) return *kept.player;
    const std::string sql = std::string("SELECT * FROM ") + tableName() + " LIMIT 1";
    PlayerDef def = modelize(Sqlite::getInstance()->selectFirst(sql, scheme()));
    if (def.id == 0) {
        // No readable row (a save that could not be made): play on with the row a new save gets.
        def = PlayerDef{};
        def.id = 1;
        def.createdAt = now();
    }
    kept = {generation, def};
    return def;
}

std::string ModelPlayer::defaultPlayerSql() {
    // SELECT with NOT EXISTS inserts the row only into an empty table, so running the statement
    // again adds no second player.
    return std::string("INSERT INTO ") + tableName() + "(" + columnName + ", " + columnSystemFlag + ", " +
           columnGold + ", " + columnItems1 + ", " + columnItems2 + ", " + columnItems3 + ", " + columnCreatedAt +
           ") SELECT '', 0, 0, 0, 0, 0, '" + now() + "' WHERE NOT EXISTS (SELECT 1 FROM " + tableName() + ")";
}

void ModelPlayer::createDefaultPlayer() { Sqlite::getInstance()->update(defaultPlayerSql()); }

std::string ModelPlayer::valueText(const PlayerDef& def) {
    // Covers the flag, the gold and the item words; a change of name or creation time alone leaves
    // this text the same.
    return Sqlite::integerText(def.systemFlag) + " " + std::to_string(def.gold) + " " +
           Sqlite::integerText(def.items1) + " " + Sqlite::integerText(def.items2) + " " +
           Sqlite::integerText(def.items3);
}

void ModelPlayer::save(const PlayerDef& def) {
    Sqlite* database = Sqlite::getInstance();
    // The copy is replaced before the database is called, so the next find returns the new values
    // without waiting for the write. For id 1 the key passed below is `players:1`.
    mirror() = {database->generation(), def};
    database->save(tableName(), std::string(tableName()) + ":" + std::to_string(def.id), valueText(def), saveSql(def));
}

std::string ModelPlayer::saveSql(const PlayerDef& def) {
    // Every column except the id is written, so an outdated `def` also puts back its old gold and
    // items. When no row has this id, the UPDATE changes nothing.
    return
        std::string("UPDATE ") + tableName() + " SET " +
        columnName + " = " + quoted(def.name) + ", " +
        columnSystemFlag + " = '" + Sqlite::integerText(def.systemFlag) + "', " +
        columnGold + " = " + std::to_string(def.gold) + ", " +
        columnItems1 + " = " + Sqlite::integerText(def.items1) + ", " +
        columnItems2 + " = " + Sqlite::integerText(def.items2) + ", " +
        columnItems3 + " = " + Sqlite::integerText(def.items3) + ", " +
        columnCreatedAt + " = " + quoted(def.createdAt) + " " +
        "WHERE id = " + std::to_string(def.id);
}

bool ModelPlayer::hasItem(const PlayerDef& def, long item) {
    const uint32_t* word = itemWord(def, item);
    // An id outside 0 to 95 counts as not held.
    return word && (*word & itemBit(item)) != 0;
}

void ModelPlayer::addItem(PlayerDef& def, long item) {
    // Item 40 sets bit 8 of `items2`; adding it again changes no bit. The caller's `def` is
    // changed in place, and the save below runs even for an id out of range.
    if (uint32_t* word = itemWord(def, item)) *word |= itemBit(item);
    save(def);
}

void ModelPlayer::removeItem(PlayerDef& def, long item) {
    // The inverted mask clears this one bit and keeps the other 31 of the word.
    if (uint32_t* word = itemWord(def, item)) *word &= ~itemBit(item);
    save(def);
}

std::string ModelPlayer::createdAtUrlEncodedCString(const PlayerDef& def) {
    const std::vector<std::string> dateAndTime = splitAt(def.createdAt, ' ');
    const std::vector<std::string> date = splitAt(partOrEmpty(dateAndTime, 0), '/');
    // `Y/M/D H:M:S` becomes `Y%2FM%2FD+H:M:S`, with the colons left as they are. Missing pieces
    // count as empty, so an empty creation time gives `%2F%2F+`.
    return partOrEmpty(date, 0) + "%2F" + partOrEmpty(date, 1) + "%2F" + partOrEmpty(date, 2) +
           "+" + partOrEmpty(dateAndTime, 1);
}

}  // namespace Qv
