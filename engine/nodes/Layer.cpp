/*
 * Sizes a node to the window and forwards key releases to a virtual method through a listener that
 * exists only while the keyboard is enabled.
 */
#include "engine/nodes/Layer.h"

#include "engine/core/CreateWithInit.h"
#include "engine/director/Director.h"

namespace engine {

Layer* Layer::create() { return createWithInit<Layer>(); }

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
}

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

void Layer::setKeyboardEnabled(bool enabled) {
    // The state comes from the listener's registration, not from a flag: if the dispatcher has
    // dropped the listener, enabling again gets past this check and creates a new one.
    if (enabled == isKeyboardEnabled()) return;
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    if (keyboardListener_) dispatcher.removeEventListener(keyboardListener_.get());
    keyboardListener_ = nullptr;
    if (!enabled) return;
    keyboardListener_ = EventListenerKeyboard::create();
    keyboardListener_->onKeyReleased = [this](KeyCode key, Event* event) {
        onKeyReleased(key, event);
    };
    dispatcher.addEventListenerWithSceneGraphPriority(keyboardListener_.get(), this);
}

}  // namespace engine
