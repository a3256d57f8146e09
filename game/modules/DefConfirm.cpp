/*
 * Builds a question record from one dictionary; both answers go through modelizeOption, so the two
 * nested dictionaries share one set of keys.
 */
#include "game/modules/DefConfirm.h"

namespace Qv {

ConfirmDef DefConfirm::modelize(const DefinitionEntry& dictionary) {
    ConfirmDef def;
    dictionary.read(columnConfirmId, def.confirmId);
    dictionary.read(columnAffirmative, def.affirmative, &modelizeOption);
    dictionary.read(columnNegative, def.negative, &modelizeOption);
    return def;
}

ConfirmOptionDef DefConfirm::modelizeOption(const DefinitionEntry& dictionary) {
    // Starts with event 0, which means the answer starts nothing.
    ConfirmOptionDef def;
    dictionary.read(columnOptionLabel, def.label);
    dictionary.read(columnOptionEventId, def.eventId);
    dictionary.read(columnOptionSize, def.size);
    return def;
}

}  // namespace Qv
