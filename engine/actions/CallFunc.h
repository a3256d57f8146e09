#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function when reached (the usual last step of a timed sequence).
class CallFunc : public ActionInstant {
public:
    // An action calling `function` once.
    static CallFunc* create(std::function<void()> function);
    void update(double t) override;

private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
    std::function<void()> function_;
};

}  // namespace engine
