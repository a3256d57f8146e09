#include "game/persistence/ModelPlayerFlag.h"

#include <map>
#include <string>
#include <utility>

#include "game/persistence/Sqlite.h"

namespace Qv {

namespace {

// The bit of flag `n`, or 0 for a flag number of 32 or more.
uint32_t flagBit(unsigned int n) { return n < 32 ? 1u << n : 0u; }

std::string decimal(unsigned int value) { return std::to_string(value); }

// The flag records as the game last read or changed them, by player and block, for the save
// they were read from.
struct Mirror {
    unsigned long generation = 0;
    std::map<std::pair<unsigned int, unsigned int>, PlayerFlagDef> flags;
};

// The mirror, emptied first when the save changed under it.
Mirror& mirror() {
    static Mirror instance;
    const unsigned long generation = Sqlite::getInstance()->generation();
    if (instance.generation != generation) instance = {generation, {}};
    return instance;
}

std::string rowName(unsigned int playerId, const std::string& block) {
    return std::string(ModelPlayerFlag::tableName()) + ":" + decimal(playerId) + ":" + block;
}

}  // namespace

const char* ModelPlayerFlag::tableName() { return "playerFlags"; }

const engine::ValueMap& ModelPlayerFlag::scheme() {
    static const engine::ValueMap description{
        {"keys", engine::ValueVector{columnId, columnPlayerId, columnBlock, columnFlag}},
        {"types", engine::ValueVector{Sqlite::typeInteger, Sqlite::typeInteger,
                                      Sqlite::typeInteger, Sqlite::typeInteger}}};
    return description;
}

PlayerFlagDef ModelPlayerFlag::modelize(const engine::ValueMap& row) {
    auto word = [&row](const char* column) {
        return static_cast<uint32_t>(Sqlite::field(row, column).asInt());
    };
    return PlayerFlagDef{word(columnId), word(columnPlayerId), word(columnBlock), word(columnFlag)};
}

PlayerFlagDef ModelPlayerFlag::find(unsigned int playerId, unsigned int block) {
    auto& flags = mirror().flags;
    const auto key = std::make_pair(playerId, block);
    if (auto kept = flags.find(key); kept != flags.end()) return kept->second;
    const std::string sql = std::string("SELECT * FROM ") + tableName() + " WHERE " +
                            columnPlayerId + " = " + decimal(playerId) + " AND " + columnBlock +
                            " = " + decimal(block) + " " + "LIMIT 1";
    const Sqlite::Row row = Sqlite::getInstance()->selectFirst(sql, scheme());
    const PlayerFlagDef def = row.empty() ? PlayerFlagDef{0, playerId, block, 0} : modelize(row);
    flags[key] = def;
    return def;
}

std::string ModelPlayerFlag::defaultFlagsSql(unsigned int count) {
    // Rows for the first player, each added only when missing.
    std::string sql;
    for (unsigned int block = 1; block <= count; ++block)
        sql += std::string("INSERT INTO ") + tableName() + "(" + columnPlayerId + ", " + columnBlock + ", " +
               columnFlag + ") SELECT p.id, " + decimal(block) + ", 0 FROM (SELECT MIN(id) AS id FROM players) p " +
               "WHERE p.id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM " + tableName() + " WHERE " + columnPlayerId +
               " = p.id AND " + columnBlock + " = " + decimal(block) + ");";
    return sql;
}

void ModelPlayerFlag::createDefaultFlags(unsigned int playerId, unsigned int count) {
    std::string sql;
    for (unsigned int block = 1; block <= count; ++block)
        sql += std::string("INSERT INTO ") + tableName() + "(" + columnPlayerId + ", " + columnBlock + ", " +
               columnFlag + ") SELECT " + decimal(playerId) + ", " + decimal(block) + ", 0 WHERE NOT EXISTS " +
               "(SELECT 1 FROM " + tableName() + " WHERE " + columnPlayerId + " = " + decimal(playerId) + " AND " +
               columnBlock + " = " + decimal(block) + ");";
    Sqlite::getInstance()->update(sql);
}

void ModelPlayerFlag::resetAllFlags(unsigned int playerId) {
    for (unsigned int block = 1; block <= blockCount; ++block) find(playerId, block);
    for (auto& [key, def] : mirror().flags)
        if (key.first == playerId) def.flag = 0;
    const std::string sql = std::string("UPDATE ") + tableName() + " SET " + columnFlag + " = 0 " +
                            " WHERE " + columnPlayerId + " = " + decimal(playerId);
    Sqlite::getInstance()->save(tableName(), rowName(playerId, "all"), "0", sql);
}

std::string ModelPlayerFlag::saveSql(const PlayerFlagDef& def) {
    return std::string("UPDATE ") + tableName() + " SET " + columnFlag + " = " + Sqlite::integerText(def.flag) +
           " WHERE " + columnPlayerId + " = " + decimal(def.playerId) + " AND " + columnBlock + " = " +
           decimal(def.block);
}

void ModelPlayerFlag::save(const PlayerFlagDef& def) {
    mirror().flags[{def.playerId, def.block}] = def;
    Sqlite::getInstance()->save(tableName(), rowName(def.playerId, decimal(def.block)), Sqlite::integerText(def.flag),
                                saveSql(def));
}

bool ModelPlayerFlag::isFlaged(const PlayerFlagDef& def, unsigned int n) {
    return (def.flag & flagBit(n)) != 0;
}

void ModelPlayerFlag::enFlag(PlayerFlagDef& def, unsigned int n) {
    def.flag |= flagBit(n);
    save(def);
}

void ModelPlayerFlag::deFlag(PlayerFlagDef& def, unsigned int n) {
    def.flag &= ~flagBit(n);
    save(def);
}

bool ModelPlayerFlag::isFlaged(unsigned int playerId, unsigned int block, unsigned int n) {
    return isFlaged(find(playerId, block), n);
}

void ModelPlayerFlag::enFlag(unsigned int playerId, unsigned int block, unsigned int n) {
    PlayerFlagDef def = find(playerId, block);
    enFlag(def, n);
}

void ModelPlayerFlag::deFlag(unsigned int playerId, unsigned int block, unsigned int n) {
    PlayerFlagDef def = find(playerId, block);
    deFlag(def, n);
}

unsigned int ModelPlayerFlag::getCurrentBlock(unsigned int playerId) {
    for (unsigned int block = 1; block <= blockCount; ++block) find(playerId, block);
    unsigned int current = 1;
    for (const auto& [key, def] : mirror().flags)
        if (key.first == playerId && def.flag != 0 && key.second > current) current = key.second;
    return current;
}

}  // namespace Qv
