/*
 * Reads a code-break lock from its dictionary: plain values first, then the accepted codes and the
 * wheels, each list with its own entry function.
 */
#include "game/modules/DefGimicCodeBreak.h"

namespace Qv {

GimicCodeBreakDef DefGimicCodeBreak::modelize(const DefinitionEntry& dictionary) {
    GimicCodeBreakDef def;
    dictionary.read(columnGimicId, def.gimicId);
    dictionary.read(columnImageId, def.imageId);
    dictionary.read(columnCancelEventId, def.cancelEventId);
    dictionary.read(columnSE, def.SE);
    dictionary.read(columnCodes, def.codes, &modelizeCode);
    dictionary.read(columnReactCodes, def.reactCodes, &modelizeReactCode);
    return def;
}

CodeDef DefGimicCodeBreak::modelizeCode(const DefinitionEntry& dictionary) {
    CodeDef def;
    dictionary.read(columnCodesEventId, def.eventId);
    // The position in the list is the wheel: 3, 0, 7 asks for 3 on the first wheel, 0 on the
    // second and 7 on the third.
    dictionary.read(columnCodesCode, def.code);
    return def;
}

ReactCodeDef DefGimicCodeBreak::modelizeReactCode(const DefinitionEntry& dictionary) {
    ReactCodeDef def;
    dictionary.readPoint(columnReactCodesPoint, def.point);
    dictionary.read(columnReactCodesButtonId, def.buttonId);
    dictionary.read(columnReactCodesPatterns, def.patterns);
    dictionary.read(columnReactCodesDefaultPattern, def.defaultPattern);
    return def;
}

}  // namespace Qv
