/*
 * Binds the shop tables to the shared loader: DefinitionLoader takes `table`, `idColumn` and
 * `modelize` from this class at compile time, so its find(group, id) opens the group's file, picks
 * the first matching dictionary and passes it to `modelize`.
 */
#pragma once

#include "game/modules/DefinitionEntry.h"
#include "game/modules/DefinitionLoader.h"
#include "game/modules/ShopDef.h"

namespace Qv {

// Reads the shop files "shop_<group>.plist".
class DefShop : public DefinitionLoader<DefShop, ShopDef> {
public:
    // First part of the file name: group 3 is read from "shop_3.plist".
    static constexpr const char* table = "shop";
    static constexpr const char* columnShopId = "shopId";
    static constexpr const char* columnCancelEventId = "cancelEventId";
    static constexpr const char* columnOptions = "options";
    static constexpr const char* columnOptionsOptionId = "optionId";
    static constexpr const char* columnOptionsLabel = "label";
    static constexpr const char* columnOptionsPrice = "price";
    static constexpr const char* columnOptionsEventId = "eventId";
    static constexpr const char* columnOptionsSize = "size";
    // The key that find compares with the requested id.
    static constexpr const char* idColumn = columnShopId;

    // The shop of one dictionary, with its rows.
    static ShopDef modelize(const DefinitionEntry& dictionary);

private:
    static ShopOptionDef modelizeOption(const DefinitionEntry& dictionary);
};

}  // namespace Qv
