#pragma once

#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/director/FrameClock.h"
#include "engine/nodes/Node.h"

namespace engine {

// Steps every running action once per frame, node by node in the order their first action
// was run, by the frame-clock time since its last step (or its start). An action started by
// another action's call-back takes its first step in the next frame. An action that stops
// itself, other actions or its node inside a call-back is safe (the node and the action are
// kept alive until the step returns).
class ActionManager {
public:
    // An action manager timed by `clock`, which must outlive it.
    explicit ActionManager(const FrameClock& clock) : clock_(clock) {}

    // Starts `action` on `target` (paused until the target is resumed when `paused`). An
    // action already running on a node is refused with an error line.
    void addAction(Action* action, Node* target, bool paused);
    // Stops one action.
    void removeAction(Action* action);
    // Stops the first action of `target` with the tag.
    void removeActionByTag(int tag, const Node* target);
    // Stops every action of `target`.
    void removeAllActionsFromTarget(const Node* target);
    // Stops every action of every node.
    void removeAllActions();
    // The first action of `target` with the tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // Holds the actions of `target` until resumed; paused time does not count.
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    // Advances every running action to the clock's time and drops those that are done.
    void update();

private:
    struct Running {
        RefPtr<Action> action;
        double lastStep;  // clock time of the last step, or of the start
    };
    struct StepEntry {
        RefPtr<Node> target;
        RefPtr<Action> action;
    };
    Running* find(const Node* target, const Action* action);
    void detach(const Node* target, Action* action);

    const FrameClock& clock_;
    std::unordered_map<const Node*, std::vector<Running>> actions_;
    std::vector<Node*> targetOrder_;
    std::unordered_set<const Node*> pausedTargets_;
    std::vector<StepEntry> stepping_;
};

}  // namespace engine
