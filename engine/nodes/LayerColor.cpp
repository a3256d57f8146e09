/*
 * Splits a colour with alpha into the node's colour and opacity, then fills the content rectangle
 * from those two. Later changes to the node's colour, opacity or size therefore show in the next
 * draw.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/core/CreateWithInit.h"
#include "engine/director/Director.h"
#include "engine/nodes/DrawListBuilder.h"

namespace engine {

LayerColor* LayerColor::create(Color4B color) {
    const Size size = Director::getInstance().getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    return createWithInit<LayerColor>(color, width, height);
}

bool LayerColor::init(Color4B color, float width, float height) {
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    // Has to follow Layer::init(), which sets the window size.
    setContentSize({width, height});
    return true;
}

void LayerColor::draw(DrawListBuilder& builder, const AffineTransform& nodeToWorld,
                      uint8_t displayedOpacity) {
    const Color3B tint = getColor();
    // The colour's alpha became the node's opacity in init(), so only the displayed opacity is
    // used here.
    builder.addRect(nullptr, nodeToWorld, {Vec2(), getContentSize()},
                    {tint.r, tint.g, tint.b, displayedOpacity});
}

}  // namespace engine
