#pragma once

#include "engine/core/Value.h"
#include "game/persistence/PlayerFlagDef.h"

namespace Qv {

// The `playerFlags` table: one story flag word per player and block. Builds its SQL, runs it
// through the database wrapper and converts rows to and from PlayerFlagDef.
class ModelPlayerFlag {
public:
    static constexpr const char* columnId = "id";
    static constexpr const char* columnPlayerId = "playerId";
    static constexpr const char* columnBlock = "block";
    static constexpr const char* columnFlag = "flag";

    // "playerFlags".
    static const char* tableName();
    // The row description of the table's columns, in column order.
    static const engine::ValueMap& scheme();
    // A record from a row; absent columns give 0.
    static PlayerFlagDef modelize(const engine::ValueMap& row);

    // The flag record of a player's block; all zeros when there is no such row.
    static PlayerFlagDef find(unsigned int playerId, unsigned int block);
    // Inserts flag rows with word 0 for blocks 1 to `count`.
    static void createDefaultFlags(unsigned int playerId, unsigned int count);
    // Sets every flag word of the player to 0.
    static void resetAllFlags(unsigned int playerId);
    // Writes the record's flag word to the row with its id.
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
