#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Value.h"

namespace engine {

// Static methods of the host's side, called by class and method name without arguments: the
// way the game asks the host for device facts (a string, a number). The host defines the
// methods it answers; calling one it did not define gives nothing. Main thread only.
class HostMethods {
public:
    using Method = std::function<Value()>;

    // The process-wide table, never destroyed.
    static HostMethods& getInstance();

    // Makes `className.methodName` answer with the method, replacing an earlier definition.
    void define(const std::string& className, const std::string& methodName, Method method);
    // Removes the definition, so that the method can no longer be found.
    void undefine(const std::string& className, const std::string& methodName);
    // The answer of the method, or nothing when the host did not define it.
    std::optional<Value> call(const std::string& className, const std::string& methodName) const;

private:
    HostMethods() = default;

    std::map<std::pair<std::string, std::string>, Method> methods_;
};

}  // namespace engine
