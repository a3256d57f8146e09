#pragma once

#include "engine/core/RefPtr.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/KeyCode.h"
#include "engine/nodes/Node.h"

namespace engine {

class Event;

// A full-screen grouping node: as large as the design area, placed by its bottom-left corner
// (the anchor point is ignored for positioning), cascading its opacity. It can receive keys.
class Layer : public Node {
public:
    // A layer as large as the design area.
    static Layer* create();
    // Sets the design-area size and the layer defaults; a subclass that skips it keeps a
    // (0, 0) content size.
    bool init() override;

    // Registers (or removes) a keyboard listener in this layer's draw order that calls
    // onKeyReleased.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const {
        return keyboardListener_ && keyboardListener_->isRegistered();
    }
    // Called when a key is released while the keyboard is enabled.
    virtual void onKeyReleased(KeyCode key, Event* event) {}

    // Use create(); public for createWithInit and subclasses.
    Layer();

private:
    RefPtr<EventListenerKeyboard> keyboardListener_;
};

}  // namespace engine
