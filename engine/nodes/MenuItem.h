#pragma once

#include <functional>

#include "engine/nodes/Node.h"

namespace engine {

// A button of a menu: it looks pressed while a touch that began on it stays on it, and calls
// its call-back (with itself) when that touch is released on it. A disabled item ignores
// touches.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    // A base for the concrete items; public for createWithInit and subclasses.
    MenuItem();
    bool init(Callback callback);
    bool init() override { return init(nullptr); }

    // The function called with this item when it is released.
    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Calls the call-back when enabled.
    virtual void activate();
    // Shows the pressed look.
    virtual void selected() { selected_ = true; }
    // Shows the released look.
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
