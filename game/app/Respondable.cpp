#include "game/app/Respondable.h"

#include "engine/input/EventListenerTouchAllAtOnce.h"

namespace Qv {

void Respondable::becomeResponder(engine::EventListenerTouchAllAtOnce* listener) {
    if (listener == nullptr) return;
    using Operation = void (Respondable::*)(const std::vector<engine::Touch*>&, engine::Event*);
    // A call through a member pointer to a virtual operation reaches the most derived override.
    auto bind = [this](Operation operation) {
        return [this, operation](const std::vector<engine::Touch*>& touches, engine::Event* event) {
            (this->*operation)(touches, event);
        };
    };
    listener->onTouchesBegan = bind(&Respondable::respondOnTouchesBegan);
    listener->onTouchesMoved = bind(&Respondable::respondOnTouchesMoved);
    listener->onTouchesEnded = bind(&Respondable::respondOnTouchesEnded);
    listener->onTouchesCancelled = bind(&Respondable::respondOnTouchesCancelled);
}

}  // namespace Qv
