#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Something registered with the event dispatcher to receive events of one kind, either with a
// fixed priority or in the draw order of a node (scene-graph priority).
class EventListener : public Ref {
public:
    enum class Type { TouchAllAtOnce, Keyboard };

    Type getType() const { return type_; }
    // True while registered with the dispatcher.
    bool isRegistered() const { return registered_; }
    // The node of a scene-graph-priority listener, null for a fixed-priority one.
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    // An engine-owned listener (a menu's) is left in place by removeAllEventListeners; it is
    // removed with its node.
    void setEngineOwned(bool engineOwned) { engineOwned_ = engineOwned; }
    bool isEngineOwned() const { return engineOwned_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool registered_ = false;
    bool engineOwned_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
};

}  // namespace engine
