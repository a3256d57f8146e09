/*
 * Shows a centred picture and moves on to the title without waiting for the player. The end of the
 * entering transition starts a one-time timer, and the timer's call replaces the scene through a
 * fade.
 */
#include "game/app/Splash.h"

#include "engine/core/CreateWithInit.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/nodes/Sprite.h"
#include "game/scenes/Title.h"

Splash* Splash::create() { return engine::createWithInit<Splash>(); }

engine::Scene* Splash::createScene() { return sceneWithLayer(create()); }

bool Splash::init() {
    if (!SceneAbstract::init()) return false;
    // A picture that cannot be made does not fail init; the scene then stays empty and still leads
    // to the title.
    if (engine::Sprite* picture = engine::Sprite::create("splash.png")) {
        picture->setAnchorPoint({0.5f, 0.5f});
        picture->setPosition(visibleSize.width * 0.5f, visibleSize.height * 0.5f);
        addChild(picture);
    }
    return true;
}

void Splash::onEnterTransitionDidFinish() {
    SceneAbstract::onEnterTransitionDidFinish();
    scheduleOnce([this](float elapsed) { txToTitle(elapsed); }, showSeconds, "txToTitle");
}

void Splash::txToTitle(float) {
    engine::Scene* title = Title::createScene();
    if (!title) return;
    engine::Director::getInstance().replaceScene(
        engine::TransitionFade::create(fadeSeconds, title));
}
