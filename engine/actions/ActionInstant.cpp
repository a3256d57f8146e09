/*
 * Applies the whole effect as one update(1.0); each start clears done_, so the action can run
 * again.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    done_ = true;
    update(1.0);
}

}  // namespace engine
