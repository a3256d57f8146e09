#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/AffineTransform.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {

class Action;
class DrawListBuilder;

// An element of the scene graph: a transform (position, anchor point, size, scale, rotation),
// a tint and an opacity, children ordered by z-order, member timers and running actions.
// Points, origin bottom left, y up; rotation in degrees, clockwise.
class Node : public Ref {
public:
    using TimerCallback = std::function<void(float)>;

    // A node with no content; null only when out of memory.
    static Node* create();
    // Use create(); the constructor is public for createWithInit and subclasses.
    Node();
    // Lets go of the children and stops what still runs for this node.
    ~Node() override;
    // Second construction step run by create(); subclasses call their base's init first.
    virtual bool init() { return true; }

    // --- hierarchy ---
    // Adds a child (retained) with the given z-order and tag; adding a null child or one that
    // already has a parent logs an error and does nothing.
    void addChild(Node* child, int localZOrder, int tag);
    // Adds a child keeping its tag (and, without a z-order, its z-order).
    void addChild(Node* child, int localZOrder) {
        addChild(child, localZOrder, child ? child->tag_ : 0);
    }
    void addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }
    // Removes a child; with cleanup its actions and timers (and its children's) are stopped.
    // The parent's reference goes to the autorelease pool, so a removed node lives at least
    // until the end of the frame.
    void removeChild(Node* child, bool cleanup = true);
    // Removes the first child with the tag, if any.
    void removeChildByTag(int tag, bool cleanup = true);
    // Removes every child (with cleanup unless told otherwise).
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    // Removes this node from its parent (with cleanup unless told otherwise).
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // The first child (in the order added) with the tag, or null.
    Node* getChildByTag(int tag) const;
    // The children in the order they were added.
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    // The node this one is a child of, or null.
    Node* getParent() const { return parent_; }
    // Moves a child to another z-order; it goes behind the others of that z-order.
    void reorderChild(Node* child, int localZOrder);
    // Sets this node's z-order, reordering it among its siblings.
    void setLocalZOrder(int localZOrder);
    // The z-order among the siblings: lower is drawn first.
    int getLocalZOrder() const { return localZOrder_; }
    // The children sorted for drawing: by z-order, equal z-orders in order of arrival.
    const std::vector<Node*>& getChildrenInDrawOrder() const;
    // The number the node is found again by (getChildByTag); 0 unless set.
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // --- geometry ---
    // Where the anchor point sits in the parent's space.
    void setPosition(Vec2 position) { position_ = position; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // The point of the content (0..1 of the content size) placed at the position.
    void setAnchorPoint(Vec2 anchor) { anchorPoint_ = anchor; }
    Vec2 getAnchorPoint() const { return anchorPoint_; }
    // The anchor point in points of the content.
    Vec2 getAnchorPointInPoints() const;
    // When set, the content's bottom-left corner sits at the position whatever the anchor
    // point (layers and scenes); scale and rotation still turn around the anchor point.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    // The size of the content before scaling, in points.
    virtual void setContentSize(const Size& size) { contentSize_ = size; }
    const Size& getContentSize() const { return contentSize_; }
    // Scale factors around the anchor point (1 = natural size).
    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScale(float scaleX, float scaleY) {
        scaleX_ = scaleX;
        scaleY_ = scaleY;
    }
    void setScaleX(float scaleX) { scaleX_ = scaleX; }
    void setScaleY(float scaleY) { scaleY_ = scaleY; }
    // The horizontal scale (the common scale when both are equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Rotation in degrees, clockwise on screen.
    void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }
    // An invisible node and its children are not drawn.
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // The map from this node's space to its parent's.
    AffineTransform getNodeToParentTransform() const;
    // The map from this node's space to the world (the scene's space).
    AffineTransform getNodeToWorldTransform() const;
    // The content rectangle in the parent's space (axis-aligned hull when rotated).
    Rect getBoundingBox() const;
    // A world point in this node's space.
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    // A point of this node's space in the world.
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The rectangle, in this node's space, that its own drawing covers (the content rectangle
    // unless a subclass draws elsewhere); clipping nodes clip to their stencil's.
    virtual Rect getDrawnRect() const { return {Vec2(), contentSize_}; }

    // --- colour and opacity ---
    // The node's own opacity, 0 (transparent) to 255.
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    // Own opacity × the parent's displayed opacity / 255 when the parent cascades its
    // opacity, otherwise the own opacity.
    uint8_t getDisplayedOpacity() const;
    // Whether this node's displayed opacity scales its children's.
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    // The tint multiplied into what the node draws (white = none).
    void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }

    // --- life cycle ---
    // Called when the node joins a running scene; starts its timers and actions.
    virtual void onEnter();
    // Called once the transition that brought the node's scene in has finished (at once
    // for nodes added to a scene that is already settled).
    virtual void onEnterTransitionDidFinish();
    // Called when the node leaves the running scene; pauses its timers and actions.
    virtual void onExit();
    // Stops the actions and timers of this node and of its children.
    virtual void cleanup();
    // True between onEnter and onExit.
    bool isRunning() const { return running_; }

    // --- timers (paused while the node is not running) ---
    // Calls `callback` every `interval` seconds (every frame for 0) after a first wait of
    // `delay` (or of `interval` when no delay is given), `repeat` + 1 times in all
    // (Scheduler::RepeatForever for no end). Scheduling a key again replaces its timer.
    void schedule(TimerCallback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    // Calls `callback` every `interval` seconds, forever.
    void schedule(TimerCallback callback, float interval, const std::string& key);
    // Calls `callback` once after `delay` seconds.
    void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
    // Stops the timer with the key, if any.
    void unschedule(const std::string& key);
    // Stops every timer of this node.
    void unscheduleAllCallbacks();
    // True while a timer with the key is scheduled.
    bool isScheduled(const std::string& key) const;

    // --- actions (paused while the node is not running) ---
    // Starts an action on this node and returns it.
    Action* runAction(Action* action);
    // Stops every action of this node.
    void stopAllActions();
    // Stops one action of this node.
    void stopAction(Action* action);
    // Stops the first running action with the tag.
    void stopActionByTag(int tag);
    // The first running action with the tag, or null.
    Action* getActionByTag(int tag) const;
    // Number of actions started on this node and not yet finished or stopped.
    size_t getNumberOfRunningActions() const;

    // --- drawing ---
    // Adds this node and its children to the frame: children with a negative z-order first,
    // then this node's own content, then the other children.
    // `inheritedOpacity` is what the parent passes down: its displayed opacity when it
    // cascades, otherwise 255.
    virtual void visit(DrawListBuilder& builder, const AffineTransform& parentToWorld,
                       uint8_t inheritedOpacity);
    // Adds this node's own content, given its map to the world and its displayed opacity.
    virtual void draw(DrawListBuilder& builder, const AffineTransform& nodeToWorld,
                      uint8_t displayedOpacity) {}

    // Calls visitChild for every child and visitSelf once, in drawing order.
    template <class ChildVisitor, class SelfVisitor>
    void forEachInDrawOrder(ChildVisitor&& visitChild, SelfVisitor&& visitSelf) const {
        const std::vector<Node*>& sorted = getChildrenInDrawOrder();
        size_t i = 0;
        for (; i < sorted.size() && sorted[i]->localZOrder_ < 0; ++i) visitChild(sorted[i]);
        visitSelf();
        for (; i < sorted.size(); ++i) visitChild(sorted[i]);
    }

    // A displayed opacity: the own one scaled by what the parent passes down.
    static uint8_t cascadedOpacity(uint8_t own, uint8_t inherited) {
        return static_cast<uint8_t>(own * inherited / 255);
    }
    // What this node passes down to its children given its displayed opacity.
    uint8_t opacityForChildren(uint8_t displayed) const {
        return cascadeOpacity_ ? displayed : 255;
    }

private:
    void detachChild(size_t index, bool cleanup);
    template <class Function>
    void forEachChildSnapshot(Function&& function);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    mutable std::vector<Node*> drawOrder_;
    mutable bool drawOrderDirty_ = false;
    uint64_t orderOfArrival_ = 0;
    int localZOrder_ = 0;
    int tag_ = 0;

    Vec2 position_;
    Vec2 anchorPoint_;
    bool ignoreAnchorPointForPosition_ = false;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;

    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;

    bool running_ = false;
    bool transitionFinished_ = false;
};

}  // namespace engine
