/*
 * Keeps the tree of nodes, the geometry of each node and its life-cycle state. A parent holds a
 * counted reference to each child, while the child has a plain pointer back, which addChild sets
 * and detachChild clears. Entering, leaving and cleanup pass from parent to children over
 * snapshots, since the call-backs may change the tree. Timers and actions live in the director's
 * scheduler and action manager, keyed by node, and wait paused until onEnter. Drawing walks down
 * the same tree, handing on the transform and the opacity.
 */
#include "engine/nodes/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/core/CreateWithInit.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/director/Director.h"

namespace engine {

namespace {

// Gives every child a rank at its arrival (and at each reorder), so that equal z-orders keep
// the order in which children arrived.
uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Node* Node::create() { return createWithInit<Node>(); }

Node::Node() = default;

Node::~Node() {
    for (Node* child : children_) {
        // A child that someone else still retains outlives this node, so its pointer back is
        // cleared before the reference is released.
        child->parent_ = nullptr;
        child->release();
    }
    Director& director = Director::getInstance();
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getActionManager().resumeTarget(this);
    director.getScheduler().unscheduleAllForTarget(this);
    director.getEventDispatcher().removeEventListenersForTarget(this);
}

// --- hierarchy ---

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        logError("bad-call", "addChild: null child");
        return;
    }
    if (child->parent_) {
        logError("bad-call", "addChild: the node already has a parent");
        return;
    }
    // The walk starts at this node, so adding a node to itself is caught too. A cycle would make
    // the loops that climb parent_, such as getNodeToWorldTransform, run forever.
    for (const Node* ancestor = this; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == child) {
            logError("bad-call", "addChild: a node cannot be added below itself");
            return;
        }
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    child->orderOfArrival_ = nextOrderOfArrival();
    children_.push_back(child);
    drawOrderDirty_ = true;
    // The child is fully linked by now, so its onEnter can already use its parent. While a
    // transition is still going on, the second call is left to this node's own
    // onEnterTransitionDidFinish, which reaches the child later.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::detachChild(size_t index, bool cleanup) {
    // Holds the child through the call-backs, which may remove it themselves.
    const RefPtr<Node> child = children_[index];
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    // The call-backs above may have changed the children: find the child again.
    auto found = std::find(children_.begin(), children_.end(), child.get());
    // A nested removal has already erased the child and given up the parent's reference; going on
    // would give it up twice.
    if (found == children_.end()) return;
    children_.erase(found);
    drawOrderDirty_ = true;
    child->parent_ = nullptr;
    // Dropped at the end of the frame rather than now: the code that removed it (often a
    // call-back of the child or of one of its children) may still be running.
    child->autorelease();
}

void Node::removeChild(Node* child, bool cleanup) {
    // Accepting null lets removeChildByTag pass on a failed search directly.
    if (!child || child->parent_ != this) return;
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found != children_.end())
        detachChild(static_cast<size_t>(found - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Removal erases from children_, so the loop runs over a copy. Children that a call-back adds
    // meanwhile are not in it and stay.
    const std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (const RefPtr<Node>& child : snapshot) removeChild(child.get(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    drawOrderDirty_ = true;
}

void Node::setLocalZOrder(int localZOrder) {
    // Going through the parent also marks its draw order as stale. Without a parent the value is
    // just stored, and addChild(child) uses it later.
    if (parent_)
        parent_->reorderChild(this, localZOrder);
    else
        localZOrder_ = localZOrder;
}

const std::vector<Node*>& Node::getChildrenInDrawOrder() const {
    if (drawOrderDirty_) {
        drawOrder_ = children_;
        // Ranks among siblings are unique, so no two compare equal and the unstable std::sort
        // still gives a fixed order.
        std::sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* a, const Node* b) {
            if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
            return a->orderOfArrival_ < b->orderOfArrival_;
        });
        drawOrderDirty_ = false;
    }
    return drawOrder_;
}

// --- geometry ---

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    // With the flag set, the position is shifted by the unscaled anchor, which the last step below
    // takes off again. For size 100 x 40, anchor 0.5, 0.5 and position 200, 100, the unscaled
    // corner lands at 150, 80 without the flag and at 200, 100 with it.
    const Vec2 origin = ignoreAnchorPointForPosition_ ? position_ + anchor : position_;
    float cosine = 1, sine = 0;
    if (rotation_ != 0) {
        const double radians = rotation_ * std::numbers::pi / 180.0;
        cosine = static_cast<float>(std::cos(radians));
        sine = static_cast<float>(std::sin(radians));
    }
    AffineTransform t;
    t.a = cosine * scaleX_;
    // The minus sign here makes positive angles turn clockwise with y up: at 90 degrees the point
    // 1, 0 maps to 0, -1.
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    // Chosen so that the anchor maps exactly to origin whatever the scale and rotation, which
    // makes it their fixed point.
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent's map is multiplied on the left, so the node's own map applies first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Vec2(), contentSize_));
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

uint8_t Node::getDisplayedOpacity() const {
    if (!parent_) return opacity_;
    // Climbs to the root by recursion. An own opacity of 128 under a cascading parent displayed at
    // 128 gives 128 * 128 / 255 = 64; a parent that does not cascade passes 255, which leaves 128.
    return cascadedOpacity(opacity_, parent_->opacityForChildren(parent_->getDisplayedOpacity()));
}

// --- life cycle ---

template <class Function>
void Node::forEachChildSnapshot(Function&& function) {
    // The copy keeps the children alive and the loop valid while call-backs add or remove nodes;
    // the parent check skips those removed before their turn.
    const std::vector<RefPtr<Node>> snapshot(children_.begin(), children_.end());
    for (const RefPtr<Node>& child : snapshot)
        if (child->parent_ == this) function(child.get());
}

void Node::onEnter() {
    transitionFinished_ = false;
    // Set before the children are visited: a child added by a call-back is then entered by
    // addChild, and as it is missing from the snapshot it is not entered twice.
    running_ = true;
    Director& director = Director::getInstance();
    director.getScheduler().resumeTarget(this);
    director.getActionManager().resumeTarget(this);
    forEachChildSnapshot([](Node* child) { child->onEnter(); });
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    forEachChildSnapshot([](Node* child) {
        // Skips a child that is not running, so this call does not reach a node that has not been
        // entered.
        if (child->running_) child->onEnterTransitionDidFinish();
    });
}

void Node::onExit() {
    running_ = false;
    transitionFinished_ = false;
    Director& director = Director::getInstance();
    // Pausing keeps the timers and actions, so a node removed without cleanup can go on with them
    // when it enters again.
    director.getScheduler().pauseTarget(this);
    director.getActionManager().pauseTarget(this);
    forEachChildSnapshot([](Node* child) { child->onExit(); });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChildSnapshot([](Node* child) { child->cleanup(); });
}

// --- timers ---

void Node::schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Scheduler& scheduler = Director::getInstance().getScheduler();
    scheduler.schedule(std::move(callback), this, interval, repeat, delay, key);
    // Pauses the node's timers as a whole; onEnter resumes them.
    if (!running_) scheduler.pauseTarget(this);
}

void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::RepeatForever, 0, key);
}

void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
    // A repeat count of 0 means one call, so the interval has no later call to space out.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance().getScheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    Scheduler& scheduler = Director::getInstance().getScheduler();
    // Read before the timers go and put back afterwards, so that clearing them does not lose the
    // paused state.
    const bool paused = scheduler.isTargetPaused(this);
    scheduler.unscheduleAllForTarget(this);
    if (paused) scheduler.pauseTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler().isScheduled(key, this);
}

// --- actions ---

Action* Node::runAction(Action* action) {
    // The last argument adds the action paused when the node is not running; onEnter resumes it.
    Director::getInstance().getActionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // The target check keeps a node from stopping an action that runs on another one.
    if (action && action->getTarget() == this)
        Director::getInstance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- drawing ---

void Node::visit(DrawListBuilder& builder, const AffineTransform& parentToWorld,
                 uint8_t inheritedOpacity) {
    // Returning here skips the children as well, whatever their own visibility.
    if (!visible_) return;
    const AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    const uint8_t displayed = cascadedOpacity(opacity_, inheritedOpacity);
    // The node draws itself with displayed, but its children get this value: at opacity 100 under
    // 255 they receive 100 if the node cascades and 255 if not.
    const uint8_t passedDown = opacityForChildren(displayed);
    forEachInDrawOrder([&](Node* child) { child->visit(builder, nodeToWorld, passedDown); },
                       [&] { draw(builder, nodeToWorld, displayed); });
}

}  // namespace engine
