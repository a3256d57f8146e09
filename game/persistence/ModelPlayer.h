#pragma once

#include <string>

#include "engine/core/Value.h"
#include "game/persistence/PlayerDef.h"

namespace Qv {

// The `players` table: builds its SQL, runs it through the database wrapper and converts rows
// to and from PlayerDef. The record is kept in memory once read, so play goes on as the player
// left it when a write fails; every change is saved at once.
class ModelPlayer {
public:
    static constexpr const char* columnId = "id";
    static constexpr const char* columnName = "name";
    static constexpr const char* columnSystemFlag = "systemFlag";
    static constexpr const char* columnGold = "gold";
    static constexpr const char* columnItems1 = "items1";
    static constexpr const char* columnItems2 = "items2";
    static constexpr const char* columnItems3 = "items3";
    static constexpr const char* columnCreatedAt = "createdAt";

    // "players".
    static const char* tableName();
    // The row description of the table's columns, in column order.
    static const engine::ValueMap& scheme();
    // A record from a row; absent columns give 0 or "".
    static PlayerDef modelize(const engine::ValueMap& row);

    // The player record; the row of a new save (id 1, nothing held, created now) when the table
    // has no readable row.
    static PlayerDef find();
    // Inserts the initial row (no name, no flags, no gold, no items, created now) unless the
    // table has one.
    static void createDefaultPlayer();
    // The statement of createDefaultPlayer.
    static std::string defaultPlayerSql();
    // Keeps the record and saves every column of it to the row with its id.
    static void save(const PlayerDef& def);
    // The statement that writes every column of the record.
    static std::string saveSql(const PlayerDef& def);
    // The saved words of the record as the run log shows them: system flag, gold, items1 to 3.
    static std::string valueText(const PlayerDef& def);

    // Whether the record holds item `item` (0 to 95; any other id is never held).
    static bool hasItem(const PlayerDef& def, long item);
    // Sets the item's bit in the record and saves it.
    static void addItem(PlayerDef& def, long item);
    // Clears the item's bit in the record and saves it.
    static void removeItem(PlayerDef& def, long item);

    // The creation date for a URL query: "YYYY%2FMM%2FDD+hh:mm:ss".
    static std::string createdAtUrlEncodedCString(const PlayerDef& def);
};

}  // namespace Qv
