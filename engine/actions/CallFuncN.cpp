/*
 * Hands the node to the stored function, doing nothing if either is missing.
 */
#include "engine/actions/CallFuncN.h"

#include "engine/core/RefPtr.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return autoreleased(new CallFuncN(std::move(function)));
}

void CallFuncN::update(double t) {
    if (!function_ || !target_) return;
    // Keeps the action, and so function_, alive until the call returns.
    const RefPtr<CallFuncN> keepAlive(this);
    function_(target_);
}

}  // namespace engine
