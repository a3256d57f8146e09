/*
 * Names the keys of code-break lock files and declares the readers for the lock, its accepted
 * codes and its wheels. Keys of nested entries carry the name of their list in the constant, which
 * tells the levels apart where the key text alone does not.
 */
#pragma once

#include "game/modules/DefinitionEntry.h"
#include "game/modules/DefinitionLoader.h"
#include "game/modules/GimicCodeBreakDef.h"

namespace Qv {

// Reads the code-break lock files "gimic_code_break_<group>.plist".
class DefGimicCodeBreak : public DefinitionLoader<DefGimicCodeBreak, GimicCodeBreakDef> {
public:
    // The file name up to the group number: group 4 is "gimic_code_break_4.plist".
    static constexpr const char* table = "gimic_code_break";
    static constexpr const char* columnGimicId = "gimicId";
    static constexpr const char* columnImageId = "imageId";
    static constexpr const char* columnCancelEventId = "cancelEventId";
    static constexpr const char* columnSE = "SE";
    static constexpr const char* columnCodes = "codes";
    static constexpr const char* columnCodesEventId = "eventId";
    // The list of wheel values inside one entry of "codes", not a key of the lock itself.
    static constexpr const char* columnCodesCode = "code";
    static constexpr const char* columnReactCodes = "reactCodes";
    static constexpr const char* columnReactCodesPoint = "point";
    static constexpr const char* columnReactCodesButtonId = "buttonId";
    static constexpr const char* columnReactCodesPatterns = "patterns";
    static constexpr const char* columnReactCodesDefaultPattern = "defaultPattern";
    static constexpr const char* idColumn = columnGimicId;

    // The lock of one dictionary, with its codes and wheels.
    static GimicCodeBreakDef modelize(const DefinitionEntry& dictionary);

private:
    static CodeDef modelizeCode(const DefinitionEntry& dictionary);
    static ReactCodeDef modelizeReactCode(const DefinitionEntry& dictionary);
};

}  // namespace Qv
