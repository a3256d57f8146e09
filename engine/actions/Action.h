#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager calls step() once per frame
// until isDone(); an action runs on one node at a time.
class Action : public Ref {
public:
    // Value of getTag() for an untagged action.
    static constexpr int InvalidTag = -1;

    // Binds the action to its node and resets its progress.
    virtual void startWithTarget(Node* target);
    // Detaches the action from its node; it does nothing more until started again.
    virtual void stop();
    // Advances the action by `dt` seconds of game time.
    virtual void step(float dt) = 0;
    // Applies the state at progress `t` (0 = start, 1 = end).
    virtual void update(double t) {}
    // True once the action has reached its end.
    virtual bool isDone() const = 0;

    // The node the action runs on, null when it is not running.
    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;

private:
    int tag_ = InvalidTag;
};

}  // namespace engine
