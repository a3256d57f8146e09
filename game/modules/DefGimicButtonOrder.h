/*
 * Names the keys of button-order puzzle files and declares the readers for the puzzle and its two
 * kinds of nested entry. The longer constant names start with the list they belong to, as two
 * levels of the dictionary are described side by side.
 */
#pragma once

#include "game/modules/DefinitionEntry.h"
#include "game/modules/DefinitionLoader.h"
#include "game/modules/GimicButtonOrderDef.h"

namespace Qv {

// Reads the button-order puzzle files "gimic_button_order_<group>.plist".
class DefGimicButtonOrder : public DefinitionLoader<DefGimicButtonOrder, GimicButtonOrderDef> {
public:
    // The file name up to the group number: group 1 is "gimic_button_order_1.plist".
    static constexpr const char* table = "gimic_button_order";
    static constexpr const char* columnGimicId = "gimicId";
    static constexpr const char* columnImageId = "imageId";
    static constexpr const char* columnCancelEventId = "cancelEventId";
    static constexpr const char* columnOneWay = "oneWay";
    static constexpr const char* columnSE = "SE";
    static constexpr const char* columnButtonIdOrders = "buttonIdOrders";
    static constexpr const char* columnButtonIdOrdersEventId = "eventId";
    // One letter shorter than the list's key above; swapping the two would look up the wrong
    // level.
    static constexpr const char* columnButtonIdOrdersButtonIdOrder = "buttonIdOrder";
    static constexpr const char* columnReactButtons = "reactButtons";
    static constexpr const char* columnReactButtonsPoint = "point";
    static constexpr const char* columnReactButtonsButtonId = "buttonId";
    static constexpr const char* idColumn = columnGimicId;

    // The puzzle of one dictionary, with its orders and buttons.
    static GimicButtonOrderDef modelize(const DefinitionEntry& dictionary);

private:
    static ButtonOrderDef modelizeButtonIdOrder(const DefinitionEntry& dictionary);
    static ReactButtonDef modelizeReactButton(const DefinitionEntry& dictionary);
};

}  // namespace Qv
