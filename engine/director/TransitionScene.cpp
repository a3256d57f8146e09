/*
 * Holds both scenes of a change and draws one of them beneath the effect, as the subclass chooses
 * through showIncomingScene().
 */
#include "engine/director/TransitionScene.h"

#include "engine/core/Log.h"

namespace engine {

bool TransitionScene::init(float duration, Scene* scene) {
    if (!Scene::init()) return false;
    if (!scene) {
        logError("bad-call", "transition without an incoming scene");
        return false;
    }
    duration_ = duration < 0 ? 0 : duration;
    in_ = scene;
    return true;
}

void TransitionScene::start(Scene* outScene) {
    out_ = outScene;
    onEnter();
    in_->onEnter();
    // Comes last, so the effect finds both scenes set and the transition and incoming scene
    // already entered.
    startEffect();
}

void TransitionScene::visit(DrawListBuilder& builder, const AffineTransform& parentToWorld,
                            uint8_t inheritedOpacity) {
    // With no outgoing scene, nothing is drawn beneath the effect until the incoming one is shown.
    Scene* shown = showingIncoming_ ? in_.get() : out_.get();
    if (shown) shown->visit(builder, parentToWorld, inheritedOpacity);
    Scene::visit(builder, parentToWorld, inheritedOpacity);
}

}  // namespace engine
