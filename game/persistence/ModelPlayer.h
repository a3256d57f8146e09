#pragma once

#include <string>

#include "engine/core/Value.h"
#include "game/persistence/PlayerDef.h"

namespace Qv {

// The `players` table: builds its SQL, runs it through the database wrapper and converts rows
// to and from PlayerDef. Every change is written at once.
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

    // The player record; all zeros and empty strings when the table has no row.
    static PlayerDef find();
    // Inserts the initial row: no name, no flags, no gold, no items, created now.
    static void createDefaultPlayer();
    // Writes every column of the record to the row with its id.
    static void save(const PlayerDef& def);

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
