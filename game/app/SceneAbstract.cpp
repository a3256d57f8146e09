/*
 * Does the set-up that scene layers share. init measures the screen and takes over as the bridge's
 * delegate, and the destructor gives that role up again. init draws nothing: the strips come from
 * initDisplay, which needs the size and inset measured by init and so must run after it.
 */
#include "game/app/SceneAbstract.h"

#include "engine/director/Director.h"
#include "engine/nodes/Sprite.h"
#include "game/platform/OSHandler.h"

namespace Qv {

namespace {

// Adds a sprite of the image file with its anchor at the point; a missing file adds nothing.
void addStrip(engine::Node* parent, const char* file, engine::Vec2 anchor, engine::Vec2 position) {
    engine::Sprite* strip = engine::Sprite::create(file);
    if (!strip) return;
    strip->setAnchorPoint(anchor);
    strip->setPosition(position);
    parent->addChild(strip, SceneAbstract::stripZOrder);
}

}  // namespace

SceneAbstract::~SceneAbstract() {
    // The bridge must never call a scene that is gone.
    OSHandler* bridge = OSHandler::getInstance();
    // Only the scene that is still the delegate clears it. When the next scene was created before
    // this one is destroyed, its init has already taken the role, and clearing it here would cut
    // the new scene off.
    if (bridge->delegate == this) bridge->delegate = nullptr;
}

bool SceneAbstract::init() {
    if (!Layer::init()) return false;
    const engine::Director& director = engine::Director::getInstance();
    visibleSize = director.getVisibleSize();
    // The comparison is strict: a design 480 high gets no inset, one 481 high gets 64.
    topInset = director.getDesignResolutionSize().height > shortDesignHeight ? tallTopInset : 0;
    setKeyboardEnabled(true);
    OSHandler::getInstance()->delegate = this;
    return true;
}

void SceneAbstract::initDisplay() {
    if (topInset > 0) addStrip(this, "shared_icon_bg.png", {0, 1}, {0, visibleSize.height});
    addStrip(this, "shared_banner_bg.png", {0, 0}, {0, 0});
}

void SceneAbstract::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::Back) OSHandler::onBackButtonPressed();
}

void SceneAbstract::onRemoteAdExists(char const*, char const*, char const*) {
    for (int i = 0; i < 3; ++i) OSHandler::showIntersticial(2);
}

engine::Scene* SceneAbstract::sceneWithLayer(engine::Layer* layer) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

}  // namespace Qv
