#pragma once

#include <string>

#include "engine/core/Value.h"
#include "game/persistence/PlayerFlagDef.h"

namespace Qv {

// The `playerFlags` table: one story flag word per player and block. Builds its SQL, runs it
// through the database wrapper and converts rows to and from PlayerFlagDef. Records are kept in
// memory once read, so play goes on as the player left it when a write fails.
class ModelPlayerFlag {
public:
    static constexpr const char* columnId = "id";
    static constexpr const char* columnPlayerId = "playerId";
    static constexpr const char* columnBlock = "block";
    static constexpr const char* columnFlag = "flag";
    // The blocks a save has a flag row for.
    static constexpr unsigned int blockCount = 16;

    // "playerFlags".
    static const char* tableName();
    // The row description of the table's columns, in column order.
    static const engine::ValueMap& scheme();
    // A record from a row; absent columns give 0.
    static PlayerFlagDef modelize(const engine::ValueMap& row);

    // The flag record of a player's block; id and word 0 when there is no such row.
    static PlayerFlagDef find(unsigned int playerId, unsigned int block);
    // Inserts flag rows with word 0 for blocks 1 to `count` where the player lacks them.
    static void createDefaultFlags(unsigned int playerId, unsigned int count);
    // The statements that add the missing rows of blocks 1 to `count` for the first player.
    static std::string defaultFlagsSql(unsigned int count);
    // The statement that writes the record's flag word to the row of its player and block.
    static std::string saveSql(const PlayerFlagDef& def);
    // Sets every flag word of the player to 0.
    static void resetAllFlags(unsigned int playerId);
    // Keeps the record and saves its flag word to the row of its player and block.
    static void save(const PlayerFlagDef& def);

    // Whether flag `n` (0 to 31) is set in the record.
    static bool isFlaged(const PlayerFlagDef& def, unsigned int n);
    // Sets flag `n` in the record and saves it; flags of 32 or more change nothing.
    static void enFlag(PlayerFlagDef& def, unsigned int n);
    // Clears flag `n` in the record and saves it; flags of 32 or more change nothing.
    static void deFlag(PlayerFlagDef& def, unsigned int n);
    // Whether flag `n` of the player's block is set.
    static bool isFlaged(unsigned int playerId, unsigned int block, unsigned int n);
    // Sets flag `n` of the player's block and saves it.
    static void enFlag(unsigned int playerId, unsigned int block, unsigned int n);
    // Clears flag `n` of the player's block and saves it.
    static void deFlag(unsigned int playerId, unsigned int block, unsigned int n);

    // The highest block whose flag word is not 0, or 1 when there is none.
    static unsigned int getCurrentBlock(unsigned int playerId);
};

}  // namespace Qv
