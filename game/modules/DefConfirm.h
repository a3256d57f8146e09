/*
 * Holds the key names of confirmation dictionaries and declares how one becomes a record. The
 * label, event and size keys belong to the nested answer dictionaries, the others to the question
 * itself.
 */
#pragma once

#include "game/modules/ConfirmDef.h"
#include "game/modules/DefinitionEntry.h"
#include "game/modules/DefinitionLoader.h"

namespace Qv {

// Reads the confirmation files "confirm_<group>.plist".
class DefConfirm : public DefinitionLoader<DefConfirm, ConfirmDef> {
public:
    // The file name up to the group number: group 2 is "confirm_2.plist".
    static constexpr const char* table = "confirm";
    static constexpr const char* columnConfirmId = "confirmId";
    static constexpr const char* columnAffirmative = "affirmative";
    static constexpr const char* columnNegative = "negative";
    static constexpr const char* columnOptionLabel = "label";
    static constexpr const char* columnOptionEventId = "eventId";
    static constexpr const char* columnOptionSize = "size";
    static constexpr const char* idColumn = columnConfirmId;

    // The question of one dictionary, with its two answer dictionaries.
    static ConfirmDef modelize(const DefinitionEntry& dictionary);

private:
    static ConfirmOptionDef modelizeOption(const DefinitionEntry& dictionary);
};

}  // namespace Qv
