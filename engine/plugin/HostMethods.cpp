/*
 * Keeps the host's functions in a map keyed by the pair of class and method name.
 */
#include "engine/plugin/HostMethods.h"

namespace engine {

HostMethods& HostMethods::getInstance() {
    static auto* methods = new HostMethods();
    return *methods;
}

void HostMethods::define(const std::string& className, const std::string& methodName,
                         Method method) {
    methods_[{className, methodName}] = std::move(method);
}

void HostMethods::undefine(const std::string& className, const std::string& methodName) {
    methods_.erase({className, methodName});
}

std::optional<Value> HostMethods::call(const std::string& className,
                                       const std::string& methodName) const {
    auto found = methods_.find({className, methodName});
    // An empty function counts as undefined, because calling it would throw. A defined method that
    // returns a null Value still gives a filled optional, so callers can tell the two apart.
    if (found == methods_.end() || !found->second) return std::nullopt;
    return found->second();
}

}  // namespace engine
