/*
 * Connects touch listeners to a responder: becomeResponder stores closures on the listener that
 * call this object's virtual touch operations, and keeps a reference so that resignBindings can
 * empty them later. The closures hold a plain pointer to this object, so they must be cleared
 * before it is gone; the destructor sees to that.
 */
#include "game/app/Respondable.h"

#include <algorithm>

#include "engine/nodes/Node.h"

namespace Qv {

Respondable::~Respondable() { resignBindings(); }

void Respondable::becomeResponder(engine::EventListenerTouchAllAtOnce* listener) {
    if (listener == nullptr) return;
    // Listeners that only this object still holds have been dropped by the dispatcher.
    std::erase_if(boundListeners, [](const auto& bound) { return bound->getReferenceCount() == 1; });
    boundListeners.emplace_back(listener);
    using Operation = void (Respondable::*)(const std::vector<engine::Touch*>&, engine::Event*);
    // A call through a member pointer to a virtual operation reaches the most derived override.
    auto bind = [this](Operation operation) {
        return [this, operation](const std::vector<engine::Touch*>& touches, engine::Event* event) {
            // Tested at each touch and not when binding, so a bound listener goes quiet while the
            // node is off the scene.
            if (isOnScene()) (this->*operation)(touches, event);
        };
    };
    listener->onTouchesBegan = bind(&Respondable::respondOnTouchesBegan);
    listener->onTouchesMoved = bind(&Respondable::respondOnTouchesMoved);
    listener->onTouchesEnded = bind(&Respondable::respondOnTouchesEnded);
    listener->onTouchesCancelled = bind(&Respondable::respondOnTouchesCancelled);
}

void Respondable::resignBindings() {
    for (const auto& listener : boundListeners) {
        listener->onTouchesBegan = nullptr;
        listener->onTouchesMoved = nullptr;
        listener->onTouchesEnded = nullptr;
        listener->onTouchesCancelled = nullptr;
    }
    boundListeners.clear();
}

bool Respondable::isOnScene() const {
    const auto* node = dynamic_cast<const engine::Node*>(this);
    // A responder that is not a node has no running state to ask for, so its touches pass.
    return node == nullptr || node->isRunning();
}

}  // namespace Qv
