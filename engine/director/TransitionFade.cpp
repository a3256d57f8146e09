/*
 * Plays the fade as one action sequence on a coloured layer, which the base class draws over
 * whichever scene is showing.
 */
#include "engine/director/TransitionFade.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/core/CreateWithInit.h"
#include "engine/nodes/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene, Color3B color) {
    return createWithInit<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, Color3B color) {
    if (!TransitionScene::init(duration, scene)) return false;
    color_ = color;
    return true;
}

void TransitionFade::startEffect() {
    // The curtain starts with alpha 0, so the outgoing scene is fully visible when the fade
    // begins.
    LayerColor* curtain = LayerColor::create({color_.r, color_.g, color_.b, 0});
    addChild(curtain);
    const float half = getDuration() * 0.5f;
    // The scenes are swapped while the curtain is opaque, which hides the cut; with a duration of
    // 1 that is at 0.5.
    curtain->runAction(Sequence::create(
        FadeIn::create(half), CallFunc::create([this] { showIncomingScene(true); }),
        FadeOut::create(half), CallFunc::create([this] { finish(); })));
}

}  // namespace engine
