#include "game/persistence/ModelPlayerFlag.h"

#include <string>

#include "game/persistence/Sqlite.h"

namespace Qv {

namespace {

// The bit of flag `n`, or 0 for a flag number of 32 or more.
uint32_t flagBit(unsigned int n) { return n < 32 ? 1u << n : 0u; }

std::string decimal(unsigned int value) { return std::to_string(value); }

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
    const std::string sql = std::string("SELECT * FROM ") + tableName() + " WHERE " +
                            columnPlayerId + " = " + decimal(playerId) + " AND " + columnBlock +
                            " = " + decimal(block) + " " + "LIMIT 1";
    return modelize(Sqlite::getInstance()->selectFirst(sql, scheme()));
}

void ModelPlayerFlag::createDefaultFlags(unsigned int playerId, unsigned int count) {
    for (unsigned int block = 1; block <= count; ++block) {
        const std::string sql = std::string("INSERT INTO ") + tableName() + "(" + columnPlayerId +
                                ", " + columnBlock + ", " + columnFlag + ") VALUES (" +
                                decimal(playerId) + ", " + decimal(block) + ", " + "0)";
        Sqlite::getInstance()->update(sql);
    }
}

void ModelPlayerFlag::resetAllFlags(unsigned int playerId) {
    const std::string sql = std::string("UPDATE ") + tableName() + " SET " + columnFlag + " = 0 " +
                            " WHERE " + columnPlayerId + " = " + decimal(playerId);
    Sqlite::getInstance()->update(sql);
}

void ModelPlayerFlag::save(const PlayerFlagDef& def) {
    const std::string sql = std::string("UPDATE ") + tableName() + " SET " + columnFlag + " = " +
                            Sqlite::integerText(def.flag) + " WHERE " + columnId +
                            " = " + decimal(def.id);
    Sqlite::getInstance()->update(sql);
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
    const std::string sql = std::string("SELECT * FROM ") + tableName() + " WHERE " +
                            columnPlayerId + " = " + decimal(playerId) + " AND " + columnFlag +
                            " != 0 " + "ORDER BY " + columnBlock + " DESC LIMIT 1";
    const Sqlite::Row row = Sqlite::getInstance()->selectFirst(sql, scheme());
    return row.empty() ? 1u : modelize(row).block;
}

}  // namespace Qv
