/*
 * Calls the stored function from update(), if there is one.
 */
#include "engine/actions/CallFunc.h"

#include "engine/core/RefPtr.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::update(double t) {
    if (!function_) return;
    // The function may release the last other reference to this action while it runs.
    const RefPtr<CallFunc> keepAlive(this);
    function_();
}

}  // namespace engine
