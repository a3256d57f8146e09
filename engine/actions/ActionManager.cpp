/*
 * Keeps a list of running actions per node and steps each by the time since its own last step.
 * actions_ and targetOrder_ change together: a node is listed in both while it has actions, and
 * targetOrder_ gives the stepping order that the hash map can't. update() works from a snapshot
 * and looks each action up again before stepping it, so call-backs may add, stop or pause actions
 * meanwhile.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/nodes/Node.h"

namespace engine {

// Passing false for `paused` does not resume a node that is already paused.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->getTarget()) {
        logError("bad-call", "runAction: the action is already running on a node; create another one");
        return;
    }
    auto [entry, inserted] = actions_.try_emplace(target);
    if (inserted) targetOrder_.push_back(target);
    entry->second.push_back({action, clock_.now()});
    if (paused) pausedTargets_.insert(target);
    action->startWithTarget(target);
}

ActionManager::Running* ActionManager::find(const Node* target, const Action* action) {
    auto entry = actions_.find(target);
    if (entry == actions_.end()) return nullptr;
    for (Running& running : entry->second)
        if (running.action.get() == action) return &running;
    return nullptr;
}

void ActionManager::detach(const Node* target, Action* action) {
    auto entry = actions_.find(target);
    if (entry == actions_.end()) return;
    auto& list = entry->second;
    auto found = std::find_if(list.begin(), list.end(),
                              [action](const Running& r) { return r.action.get() == action; });
    if (found == list.end()) return;
    // The list may hold the last reference, so this one keeps the action alive for stop() below.
    const RefPtr<Action> keepAlive = found->action;
    list.erase(found);
    if (list.empty()) {
        actions_.erase(entry);
        std::erase(targetOrder_, target);
    }
    // Runs after the bookkeeping, so whatever stop() triggers can't invalidate the iterators used
    // above.
    action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (action && action->getTarget()) detach(action->getTarget(), action);
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Action* action = getActionByTag(tag, target)) detach(target, action);
}

// The node's pause mark stays, so actions added to it later are held too until it is resumed.
void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto entry = actions_.find(target);
    if (entry == actions_.end()) return;
    // The list is moved out and the node unlisted before the first stop(), so code reached from
    // stop() can't change the list being walked.
    const std::vector<Running> removed = std::move(entry->second);
    actions_.erase(entry);
    std::erase(targetOrder_, target);
    for (const Running& running : removed) running.action->stop();
}

void ActionManager::removeAllActions() {
    while (!targetOrder_.empty()) removeAllActionsFromTarget(targetOrder_.front());
    pausedTargets_.clear();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto entry = actions_.find(target);
    if (entry == actions_.end()) return nullptr;
    for (const Running& running : entry->second)
        if (running.action->getTag() == tag) return running.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto entry = actions_.find(target);
    return entry == actions_.end() ? 0 : entry->second.size();
}

void ActionManager::pauseTarget(const Node* target) { pausedTargets_.insert(target); }

void ActionManager::resumeTarget(const Node* target) {
    // A node that wasn't paused keeps its step times; resetting them would lose time.
    if (pausedTargets_.erase(target) == 0) return;
    auto entry = actions_.find(target);
    if (entry == actions_.end()) return;
    // Leaves the pause out of the next dt: last stepped at 2 s and resumed at 5 s, a step at 5.1 s
    // gets 0.1 s, not 3.1 s.
    for (Running& running : entry->second) running.lastStep = clock_.now();
}

void ActionManager::update() {
    const double now = clock_.now();
    stepping_.clear();
    for (Node* target : targetOrder_) {
        if (pausedTargets_.count(target)) continue;
        for (const Running& running : actions_.at(target))
            stepping_.push_back({target, running.action});
    }
    for (const StepEntry& entry : stepping_) {
        Action* action = entry.action.get();
        Running* running = find(entry.target.get(), action);
        if (!running || pausedTargets_.count(entry.target.get()))
            continue;  // stopped or paused by an earlier call-back of this frame
        const double dt = now - running->lastStep;
        // Written before step(), because a call-back may change the list and leave `running`
        // dangling.
        running->lastStep = now;
        action->step(static_cast<float>(dt));
        // The step itself may have stopped the action or led to its start on another node; then it
        // must not be detached here.
        if (action->getTarget() == entry.target.get() && action->isDone())
            detach(entry.target.get(), action);
    }
    stepping_.clear();
}

}  // namespace engine
