/*
 * Steps an inner action and restarts it when it is done, several times within one step if the time
 * allows.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/core/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        logError("bad-call", "RepeatForever::create: null action");
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // target_ is tested again because a call-back inside the inner step may stop this action.
    while (target_ && inner_->isDone()) {
        // With a 1 s action at 2.5 s elapsed, 1.5 s is left over: the next run finishes and the
        // one after it starts at 0.5 s.
        const double leftover = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A zero-length action is done after each step, so going on would loop without end.
        if (inner_->getDuration() <= ActionInterval::timeEpsilon) return;  // once a frame
        // The leftover can be slightly negative, as isDone() accepts a time just short of the
        // duration.
        inner_->step(static_cast<float>(leftover > 0 ? leftover : 0));
    }
}

}  // namespace engine
