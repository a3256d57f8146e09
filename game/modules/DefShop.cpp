/*
 * Builds a ShopDef from one shop dictionary, with its option rows as nested ShopOptionDef records.
 * A key that is missing or unreadable keeps the value of the fresh record.
 */
#include "game/modules/DefShop.h"

namespace Qv {

ShopDef DefShop::modelize(const DefinitionEntry& dictionary) {
    ShopDef def;
    dictionary.read(columnShopId, def.shopId);
    dictionary.read(columnCancelEventId, def.cancelEventId);
    // Runs modelizeOption once per array element, in file order; a missing or non-array value
    // leaves the options untouched.
    dictionary.read(columnOptions, def.options, &modelizeOption);
    return def;
}

ShopOptionDef DefShop::modelizeOption(const DefinitionEntry& dictionary) {
    ShopOptionDef def;
    dictionary.read(columnOptionsOptionId, def.optionId);
    dictionary.read(columnOptionsLabel, def.label);
    dictionary.read(columnOptionsPrice, def.price);
    dictionary.read(columnOptionsEventId, def.eventId);
    dictionary.read(columnOptionsSize, def.size);
    return def;
}

}  // namespace Qv
