#pragma once

#include "engine/director/TransitionScene.h"
#include "engine/render/Color.h"

namespace engine {

// Fades the outgoing scene to a colour over the first half of the duration, then the colour
// away from the incoming scene over the second half.
class TransitionFade : public TransitionScene {
public:
    // Null when `scene` is null.
    static TransitionFade* create(float duration, Scene* scene, Color3B color = {0, 0, 0});
    bool init(float duration, Scene* scene, Color3B color);
    using TransitionScene::init;

protected:
    void startEffect() override;

private:
    Color3B color_;
};

}  // namespace engine
