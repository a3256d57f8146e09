#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function with the node the action runs on when reached.
class CallFuncN : public ActionInstant {
public:
    // An action calling `function` once with its node.
    static CallFuncN* create(std::function<void(Node*)> function);
    void update(double t) override;

private:
    explicit CallFuncN(std::function<void(Node*)> function) : function_(std::move(function)) {}
    std::function<void(Node*)> function_;
};

}  // namespace engine
