/*
 * Reads a button-order puzzle from its dictionary: plain values first, then two nested lists whose
 * entries go through their own modelize functions.
 */
#include "game/modules/DefGimicButtonOrder.h"

namespace Qv {

GimicButtonOrderDef DefGimicButtonOrder::modelize(const DefinitionEntry& dictionary) {
    GimicButtonOrderDef def;
    dictionary.read(columnGimicId, def.gimicId);
    dictionary.read(columnImageId, def.imageId);
    dictionary.read(columnCancelEventId, def.cancelEventId);
    dictionary.read(columnOneWay, def.oneWay);
    dictionary.read(columnSE, def.SE);
    // The plural key holds a list of dictionaries; the singular buttonIdOrder inside an entry is
    // the list of numbers.
    dictionary.read(columnButtonIdOrders, def.buttonIdOrders, &modelizeButtonIdOrder);
    dictionary.read(columnReactButtons, def.reactButtons, &modelizeReactButton);
    return def;
}

// Pairs an order with its own event id, so one puzzle can accept several orders with different
// results.
ButtonOrderDef DefGimicButtonOrder::modelizeButtonIdOrder(const DefinitionEntry& dictionary) {
    ButtonOrderDef def;
    dictionary.read(columnButtonIdOrdersEventId, def.eventId);
    dictionary.read(columnButtonIdOrdersButtonIdOrder, def.buttonIdOrder);
    return def;
}

ReactButtonDef DefGimicButtonOrder::modelizeReactButton(const DefinitionEntry& dictionary) {
    ReactButtonDef def;
    dictionary.readPoint(columnReactButtonsPoint, def.point);
    dictionary.read(columnReactButtonsButtonId, def.buttonId);
    return def;
}

}  // namespace Qv
