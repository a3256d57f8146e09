#pragma once

#include "engine/nodes/Layer.h"
#include "engine/render/Color.h"

namespace engine {

// A layer filled with one colour; its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
    // A colour layer as large as the design area.
    static LayerColor* create(Color4B color);
    // A colour layer of the given size in points.
    static LayerColor* create(Color4B color, float width, float height);
    using Layer::init;
    bool init(Color4B color, float width, float height);

    void draw(DrawListBuilder& builder, const AffineTransform& nodeToWorld,
              uint8_t displayedOpacity) override;
};

}  // namespace engine
