#pragma once

#include "game/modules/AccessibleImageDef.h"
#include "game/modules/DefinitionEntry.h"
#include "game/modules/DefinitionLoader.h"

namespace Qv {

// Reads the tappable-picture files "accessible_image_<group>.plist" and the item-detail file
// "accessible_image_item.plist", whose ids are item ids.
class DefAccessibleImage : public DefinitionLoader<DefAccessibleImage, AccessibleImageDef> {
public:
    static constexpr const char* table = "accessible_image";
    static constexpr const char* itemFile = "accessible_image_item.plist";
    static constexpr const char* columnAccessibleId = "accessibleId";
    static constexpr const char* columnImageId = "imageId";
    static constexpr const char* columncancelEventId = "cancelEventId";
    static constexpr const char* columnReactRects = "reactRects";
    static constexpr const char* columnReactRectsRect = "rect";
    static constexpr const char* columnReactRectsEventId = "eventId";
    static constexpr const char* idColumn = columnAccessibleId;

    // The picture of one dictionary, with its spots.
    static AccessibleImageDef modelize(const DefinitionEntry& dictionary);
    // The detail picture of an item; a fresh record (imageId −1) when the item has none.
    static AccessibleImageDef findItem(unsigned int itemId);

private:
    static ReactRectDef modelizeReactRect(const DefinitionEntry& dictionary);
};

}  // namespace Qv
