/*
 * Turns one picture dictionary into a record, with modelizeReactRect building the nested spots,
 * and looks up item pictures through the same modelize.
 */
#include "game/modules/DefAccessibleImage.h"

#include "game/modules/DefinitionFile.h"

namespace Qv {

AccessibleImageDef DefAccessibleImage::modelize(const DefinitionEntry& dictionary) {
    AccessibleImageDef def;
    dictionary.read(columnAccessibleId, def.accessibleId);
    dictionary.read(columnImageId, def.imageId);
    dictionary.read(columncancelEventId, def.cancelEventId);
    dictionary.read(columnReactRects, def.reactRects, &modelizeReactRect);
    return def;
}

// The item file has one fixed name, so no group number is involved; the id is cast to int, the
// type accessibleId has.
AccessibleImageDef DefAccessibleImage::findItem(unsigned int itemId) {
    return DefinitionFile::read(itemFile).find(idColumn, static_cast<int>(itemId), &modelize);
}

ReactRectDef DefAccessibleImage::modelizeReactRect(const DefinitionEntry& dictionary) {
    ReactRectDef def;
    dictionary.readRect(columnReactRectsRect, def.rect);
    dictionary.read(columnReactRectsEventId, def.eventId);
    return def;
}

}  // namespace Qv
