/*
 * Holds a button's call-back and runs it on activation, provided the item is enabled.
 */
#include "engine/nodes/MenuItem.h"

#include "engine/core/RefPtr.h"

namespace engine {

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
}

bool MenuItem::init(Callback callback) {
    if (!Node::init()) return false;
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // Keeps the item valid if the call-back drops its last reference.
    const RefPtr<MenuItem> keepAlive(this);
    const Callback callback = callback_;  // the call-back may replace itself
    callback(this);
}

}  // namespace engine
